// Under AddressSanitizer: libspeechd's allocations inside glib carry their
// library frames only when the slow unwinder walks the stack, and only then do
// the system-library entries of tests/lsan.supp match them. Options given in
// ASAN_OPTIONS still win.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
