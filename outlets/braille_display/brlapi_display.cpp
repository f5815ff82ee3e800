#include "outlets/braille_display/brlapi_display.h"

#include <brlapi.h>

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <memory>
#include <vector>

#include "platform/cp1250.h"

namespace kalvera {

namespace {

// How often a missing BRLTTY or an empty display is looked for again.
constexpr int kRetryMs = 1000;
// Above a screen reader's default while our own window is active: a screen
// reader that writes its Braille of the same window again would take the
// display back among equals. Below it while another window is active, whose
// Braille the screen reader shows.
constexpr brlapi_param_clientPriority_t kForegroundPriority = BRLAPI_PARAM_CLIENT_PRIORITY_DEFAULT + 10;
constexpr brlapi_param_clientPriority_t kBackgroundPriority = 10;

// Errors the library reports by its handler instead of a return value. Its
// default handler aborts the process.
bool connection_broken = false;
void BRLAPI_STDCALL NoteError(int /*error*/, brlapi_packetType_t /*type*/, const void* /*packet*/,
                              std::size_t /*size*/) {
  connection_broken = true;
}

class BrlapiDisplay final : public DisplayPort {
 public:
  BrlapiDisplay() {
    retry_.setInterval(kRetryMs);
    QObject::connect(&retry_, &QTimer::timeout, [this] { Tick(); });
  }
  ~BrlapiDisplay() override { Disconnect(); }

  BrailleDisplay& Logic() { return logic_; }

  void SetOn(bool on) {
    on_ = on;
    if (!on) {
      Disconnect();
      retry_.stop();
      return;
    }
    retry_.start();
    QTimer::singleShot(0, [this] { Tick(); });  // at once, but never inside the caller
  }
  bool On() const { return on_; }
  bool Ready() const { return connected_ && width_ > 0; }

  void SetOwnsFocus(bool owns) {
    owns_focus_ = owns;
    if (!connected_) return;
    SetPriority();
    // BRLTTY looks again at whose text to show only when one is written.
    if (connected_) logic_.Refresh();
  }

  int Width() const override { return connected_ ? width_ : 0; }

  void Write(const std::string& cp1250_text, int cursor) override {
    if (!connected_ || width_ <= 0) return;
    const std::string utf8 = Cp1250ToUtf8(cp1250_text);
    brlapi_writeArguments_t arguments = BRLAPI_WRITEARGUMENTS_INITIALIZER;
    arguments.regionBegin = 1;
    arguments.regionSize = width_;
    arguments.text = utf8.c_str();
    arguments.textSize = static_cast<int>(utf8.size());
    arguments.charset = const_cast<char*>("UTF-8");
    arguments.cursor = cursor < 0 ? BRLAPI_CURSOR_OFF : cursor + 1;
    if (brlapi_write(&arguments) < 0 || connection_broken) {
      Disconnect();
      return;
    }
    Drain();  // keys that came during the call wait in the library
  }

 private:
  void Tick() {
    if (!on_) return;
    if (!connected_) {
      Connect();
      return;
    }
    // Another display, with more or fewer cells or none: BRLTTY keeps the
    // window it gave us for the old one, so the tty is taken anew.
    const int width = ReadWidth();
    if (width < 0) {
      Disconnect();
      return;
    }
    if (width != width_) {
      Disconnect();
      Connect();
      return;
    }
    Drain();
  }

  // The cells of the display's first row; 0 while BRLTTY has no display, -1
  // when the connection broke.
  int ReadWidth() {
    unsigned int columns = 0;
    unsigned int rows = 0;
    if (brlapi_getDisplaySize(&columns, &rows) < 0 || connection_broken) return -1;
    return rows == 0 ? 0 : static_cast<int>(columns);
  }

  void Connect() {
    connection_broken = false;
    const brlapi_fileDescriptor fd = brlapi_openConnection(nullptr, nullptr);
    // Opening puts back the library's handler, which aborts.
    brlapi_setExceptionHandler(NoteError);
    if (fd < 0) return;  // no BRLTTY yet: the timer tries again
    // BRLTTY before 6.8 gives a client that takes the tty a window as wide as
    // the display then, and writes past it when the display comes or grows
    // later; the first key after that crashes or stops BRLTTY. So the tty is
    // taken only once there are cells; until then the timer tries again.
    const int width = ReadWidth();
    if (width <= 0 || brlapi_enterTtyModeWithPath(nullptr, 0, nullptr) < 0) {
      brlapi_closeConnection();
      return;
    }
    brlapi_ignoreAllKeys();
    const brlapi_keyCode_t commands[] = {BRLAPI_KEY_TYPE_CMD | BRLAPI_KEY_CMD_ROUTE,
                                         BRLAPI_KEY_TYPE_CMD | BRLAPI_KEY_CMD_PASSDOTS};
    brlapi_acceptKeys(brlapi_rangeType_command, commands, 2);
    const brlapi_keyCode_t codes[] = {
        BRLAPI_KEY_TYPE_CMD | BRLAPI_KEY_CMD_FWINLT, BRLAPI_KEY_TYPE_CMD | BRLAPI_KEY_CMD_FWINRT,
        BRLAPI_KEY_TYPE_CMD | BRLAPI_KEY_CMD_LNUP,   BRLAPI_KEY_TYPE_CMD | BRLAPI_KEY_CMD_LNDN,
        BRLAPI_KEY_TYPE_SYM | BRLAPI_KEY_SYM_LINEFEED, BRLAPI_KEY_TYPE_SYM | BRLAPI_KEY_SYM_BACKSPACE,
        BRLAPI_KEY_TYPE_SYM | ' '};
    brlapi_acceptKeys(brlapi_rangeType_code, codes, sizeof codes / sizeof codes[0]);
    // Dots as dots: the program reads them through its own table.
    const brlapi_param_retainDots_t retain = 1;
    brlapi_setParameter(BRLAPI_PARAM_RETAIN_DOTS, 0, BRLAPI_PARAMF_LOCAL, &retain, sizeof retain);
    if (connection_broken) {
      brlapi_closeConnection();
      return;
    }
    fd_ = fd;
    connected_ = true;
    width_ = width;
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Drain(); });
    SetPriority();
    if (connected_) logic_.Refresh();  // what was shown before, shown again
  }

  void SetPriority() {
    const brlapi_param_clientPriority_t priority =
        owns_focus_ ? kForegroundPriority : kBackgroundPriority;
    if (brlapi_setParameter(BRLAPI_PARAM_CLIENT_PRIORITY, 0, BRLAPI_PARAMF_LOCAL, &priority, sizeof priority) < 0 ||
        connection_broken) {
      Disconnect();
      return;
    }
    Drain();
  }

  // Reads every key waiting, then acts on them. A key's action may wait (for
  // speech, for a sound) in the event loop, where further keys are read the
  // same way, as a keyboard's are; only the reading is never nested.
  void Drain() {
    if (reading_ || !connected_) return;
    std::vector<DisplayKey> keys;
    reading_ = true;
    while (connected_) {
      brlapi_keyCode_t code = 0;
      const int got = brlapi_readKey(0, &code);
      if (got < 0 || connection_broken) {
        // BRLAPI_ERROR_EOF: BRLTTY ended; the timer looks for it again.
        Disconnect();
        break;
      }
      if (got == 0) break;
      keys.push_back(DisplayKeyOfBrlapiCode(code));
    }
    reading_ = false;
    for (const DisplayKey& key : keys) logic_.KeyPressed(key);
  }

  void Disconnect() {
    if (!connected_) return;
    connected_ = false;
    width_ = 0;
    notifier_.reset();
    brlapi_closeConnection();
    fd_ = -1;
  }

  BrailleDisplay logic_{*this};
  QTimer retry_;
  std::unique_ptr<QSocketNotifier> notifier_;
  int fd_ = -1;
  int width_ = 0;
  bool connected_ = false;
  bool reading_ = false;
  bool on_ = false;
  bool owns_focus_ = true;
};

BrlapiDisplay& TheDisplay() {
  // Lives as long as the process: the library's connection is one per process.
  static auto* display = new BrlapiDisplay;
  return *display;
}

}  // namespace

DisplayKey DisplayKeyOfBrlapiCode(std::uint64_t code) {
  const brlapi_keyCode_t type = code & BRLAPI_KEY_TYPE_MASK;
  const brlapi_keyCode_t value = code & BRLAPI_KEY_CODE_MASK;
  if (type == BRLAPI_KEY_TYPE_SYM) {
    if (value == BRLAPI_KEY_SYM_LINEFEED) return {DisplayKey::kEnter};
    if (value == BRLAPI_KEY_SYM_BACKSPACE) return {DisplayKey::kBackspace};
    if (value == ' ') return {DisplayKey::kSpace};
    return {};
  }
  if (type != BRLAPI_KEY_TYPE_CMD) return {};
  const brlapi_keyCode_t block = value & BRLAPI_KEY_CMD_BLK_MASK;
  const int argument = static_cast<int>(value & BRLAPI_KEY_CMD_ARG_MASK);
  if (block == BRLAPI_KEY_CMD_ROUTE) return {DisplayKey::kRoute, argument};
  if (block == BRLAPI_KEY_CMD_PASSDOTS) {
    const int dots = argument & 0xFF;
    if (dots == 0) return {DisplayKey::kSpace};
    return {DisplayKey::kDots, dots};
  }
  switch (value) {
    case BRLAPI_KEY_CMD_FWINLT:
      return {DisplayKey::kPanLeft};
    case BRLAPI_KEY_CMD_FWINRT:
      return {DisplayKey::kPanRight};
    case BRLAPI_KEY_CMD_LNUP:
      return {DisplayKey::kLineUp};
    case BRLAPI_KEY_CMD_LNDN:
      return {DisplayKey::kLineDown};
    default:
      return {};
  }
}

Outlet* BrailleDisplayOutlet() { return &TheDisplay().Logic(); }
void SetBrailleDisplayOn(bool on) { TheDisplay().SetOn(on); }
bool BrailleDisplayOn() { return TheDisplay().On(); }
bool BrailleDisplayReady() { return TheDisplay().Ready(); }
void SetBrailleDisplayOwnsFocus(bool owns) { TheDisplay().SetOwnsFocus(owns); }

}  // namespace kalvera
