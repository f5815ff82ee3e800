#include "shell/commands.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "base/display_settings.h"
#include "base/main_menu.h"
#include "base/program_texts.h"
#include "base/resource_localizer.h"
#include "base/settings.h"
#include "base/shared_state.h"
#include "basic/basic_program.h"
#include "basic/runtime_machine.h"
#include "command_line/command_line.h"
#include "host/host.h"
#include "host/screen_lines.h"
#include "input/braille.h"
#include "platform/cp1250.h"
#include "program/kalprog.h"
#include "runtime/machine_state.h"
#include "runtime/primitives.h"
#include "runtime/program_data_file.h"
#include "runtime/ram_image.h"
#include "runtime/screen.h"
#include "runtime/sound_statements.h"
#include "speech/chosen_voice_session.h"
#include "speech/key_names.h"
#include "speech/speech_output.h"
#include "speech/speech_session.h"

namespace kalvera {

namespace {

constexpr MenuItem kItemsDisabledByRun[] = {MenuItem::Startsubmenu,       MenuItem::soundssubmenu,
                                            MenuItem::environmentsubmenu, MenuItem::Voicesubmenu,
                                            MenuItem::usesapi5submenu,    MenuItem::helpmenu};

void SetRunItemsEnabled(bool enabled) {
  for (const MenuItem item : kItemsDisabledByRun) MainMenu.SetEnabled(item, enabled);
}

}  // namespace

std::string MainWindowCaption(const std::string& executable_path) {
  const std::size_t slash = executable_path.find_last_of('/');
  std::string name = slash == std::string::npos ? executable_path : executable_path.substr(slash + 1);
  const std::size_t dot = name.find('.');
  if (dot != std::string::npos) name.erase(dot);
  // The file system names files in UTF-8; the caption is Windows-1250 text.
  return Utf8ToCp1250(name) + " - " + LocalText(1);
}

void MainWindowFormCreate(const std::function<void()>& caption_window) {
  try {
    // Until LoadRamImage has run, the program's end saves no memory image.
    ForgetRamImage();
    ReadLanguage();
    ReadDisplaySettings();
    caption_window();
    Screen().Reset();
    ResetSharedState();
    VoiceReady = false;
    ProgramStarted = false;
    InitSpeech();
    MainMenu.SetVisible(MenuItem::usesapi5submenu, true);
    ReadSettings();
    UseSapi5 = MainMenu.Checked(MenuItem::usesapi5submenu);
    VoiceReady = UseSapi5;
    MainMenu.SetEnabled(MenuItem::Voicesubmenu, VoiceAllowed);
    if (MainMenu.Checked(MenuItem::usesapi5submenu)) MainMenu.SetEnabled(MenuItem::Voicesubmenu, false);
    MachineRam.fill(0);
    LoadRamImage();
    OpenSoundDevice();
    LoadWaveBank();
    LoadBrailleTable();
    BraillePrefix.clear();
    LoadKeyNames();
  } catch (const std::exception& error) {
    ShowError(error.what());
  }
}

namespace {

// Start's steps around a run: the commands disabled, the voice prepared, the
// runtime reset, "hotovo" at the end.
void RunAsStart(const std::function<void()>& run) {
  SetRunItemsEnabled(false);
  // A run that stops with an error gives the commands back all the same, so
  // the program can be started again.
  struct EnableAtTheEnd {
    ~EnableAtTheEnd() { SetRunItemsEnabled(true); }
  } enable_at_the_end;
  if (!MainMenu.Checked(MenuItem::usesapi5submenu)) PrepareVoice();
  OpenDataFile();
  ProgramStarted = true;
  ResetRuntime();
  run();
  PRINT(LocalText(25), 0);
  CloseDataFile();
}

// Far beyond any program typed by hand; a bigger file is not one.
constexpr std::uintmax_t kLargestProgramFile = 64 * 1024 * 1024;

bool ReadProgramFile(const std::string& path, std::string& bytes) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > kLargestProgramFile) return false;
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

// Said, and kept on the screen for the review, when a program is refused.
void Refuse(const std::string& message) {
  ProgramStarted = true;
  if (scrcursor.getcol() != 0) NextLine();
  PRINT(message, 0);
}

}  // namespace

void StartsubmenuClick() { RunAsStart(RunProgram); }

void RunProgramFile(const std::string& path) {
  if (RunInProgress()) return;
  std::string bytes;
  if (!ReadProgramFile(path, bytes)) {
    const std::size_t slash = path.find_last_of('/');
    Refuse(ProgramTextOf(ProgramText::kCannotReadFile) + " " +
           Utf8ToCp1250(slash == std::string::npos ? path : path.substr(slash + 1)));
    return;
  }
  std::shared_ptr<const basic::CompiledProgram> program;
  try {
    program = basic::LoadBasicProgram(bytes);
  } catch (const basic::BasicError& error) {
    Refuse(basic::ErrorMessage(error.kind(), error.line()));
    return;
  }
  RunAsStart([&program] { basic::RunSourceProgram(*program); });
}

void CommandLineClick() {
  if (RunInProgress()) return;
  CommandLine::End end = CommandLine::End::kLeft;
  RunAsStart([&end] { end = TheCommandLine().Run(); });
  // Ctrl+S there: Start's own item is off while the command line runs, so
  // the game starts once it has ended.
  if (end == CommandLine::End::kStartGame) StartsubmenuClick();
}

void exitsubmenuClick() {
  SaveRamImage();
  if (!RunInProgress()) {
    TheHost().main_window.Get().CloseMainWindow();
    return;
  }
  FreeSoundObjects();
  EndProcessNow(0);
}

bool FormClose() {
  try {
    SaveRamImage();
  } catch (const std::exception& error) {
    ShowError(error.what());
    return false;
  }
  FreeSoundObjects();
  if (RunInProgress()) EndProcessNow(0);
  return true;
}

}  // namespace kalvera
