/*
 * Tests the Environment dialog (TForm3): its three-entry language group, the immediate switch of
 * LanguageBase and of every caption on each choice, and what OK and Cancel leave in the settings
 * file and in the recorded messages. The fixture owns the dialog through dialog_ and points the
 * global Form3 at it. TearDown clears that global before the unique_ptr frees the dialog, so the
 * global never points at a freed dialog. LanguageBase is global, so each test starts and ends with
 * Czech in force.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "platform/profile/ini_file.h"
#include "shell/forms.h"
#include "shell/radio_group.h"
#include "base/resource_localizer.h"
#include "base/settings.h"
#include "shell/language_dialog.h"
#include "support/modal_dialog.h"
#include "support/recorded_messages.h"
#include "support/settings_sandbox.h"

namespace kalvera {
namespace {

QString Utf(const char* s) { return QString::fromUtf8(s); }

// [environment] language as the settings file holds it, "" when it holds none.
std::string StoredLanguage() { return IniFile(SettingsFileName()).ReadString("environment", "language", ""); }

// The index follows the radio entries: 0 Czech, 1 English, 2 Slovak. Each test opens in Czech, so
// no case expects index 0.
constexpr const char* kRestartNotice[] = {
    "Provedené změny se projeví až poté, co znovu spustíte program.",
    "Your changes will be applied after you restart the program.",
    "Vykonané zmeny sa prejavia až po najbližšom spustení programu.",
};

class LanguageDialog : public testing::Test {
 protected:
  void SetUp() override {
    LanguageBase = kCzechLanguage;
    NewDialog();
  }
  void TearDown() override {
    Form3 = nullptr;
    LanguageBase = kCzechLanguage;
  }
  void NewDialog() {
    dialog_ = std::make_unique<TForm3>();
    Form3 = dialog_.get();
  }
  // Opens the Environment command and runs act inside it.
  void Environment(const std::function<void()>& act) { WithModalDialog(dialog_.get(), environmentsubmenuClick, act); }
  // Clicks the button rather than setting ItemIndex, so the dialog reacts as it would to the user;
  // the recaption test shows that this already changes LanguageBase.
  void Choose(int index) { dialog_->languagergroup->Button(index)->click(); }

  std::unique_ptr<TForm3> dialog_;
  RecordedMessages recorded_;
};

TEST_F(LanguageDialog, ListsTheThreeLanguagesByName) {
  const RadioGroup* group = dialog_->languagergroup;
  ASSERT_EQ(group->Count(), 3);
  const char* names[] = {"Čeština", "English", "Slovenčina"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(group->Button(i)->text(), Utf(names[i]));
    EXPECT_EQ(group->Button(i)->accessibleName(), Utf(names[i]));
  }
  EXPECT_EQ(group->ItemIndex(), 0);  // the creation chose the first entry
}

TEST_F(LanguageDialog, EveryChoiceSetsTheLanguageAndRecaptionsTheDialog) {
  struct Case {
    int index;
    std::int32_t base;
    const char* title;
    const char* group;
    const char* ok;
    const char* cancel;
  };
  // The order 1, 2, 0 ends back on Czech, so the last case checks that returning also recaptions
  // everything.
  const Case cases[] = {
      {1, 2000, "environment settings", "&Language", "&OK", "Cancel"},
      {2, 3000, "Nastavenie prostredia", "&jazyk", "&Ok", "Zrušiť"},
      {0, 1000, "Nastavení prostředí", "&jazyk", "&Ok", "Zrušit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    Choose(c.index);
    EXPECT_EQ(LanguageBase, c.base);
    EXPECT_EQ(dialog_->windowTitle(), Utf(c.title));
    EXPECT_EQ(dialog_->languagergroup->title(), Utf(c.group));
    EXPECT_EQ(dialog_->okbitbtn->text(), Utf(c.ok));
    EXPECT_EQ(dialog_->cancelbitbtn->text(), Utf(c.cancel));
    // The names a screen reader says follow the captions.
    EXPECT_EQ(dialog_->accessibleName(), Utf(c.title));
    // The accessible names drop the '&' accelerator mark. Cancel has no accelerator in any
    // language, so its caption is compared as it stands.
    EXPECT_EQ(dialog_->languagergroup->accessibleName(), Utf(c.group).remove('&'));
    EXPECT_EQ(dialog_->okbitbtn->accessibleName(), Utf(c.ok).remove('&'));
    EXPECT_EQ(dialog_->cancelbitbtn->accessibleName(), Utf(c.cancel));
  }
}

TEST_F(LanguageDialog, OkAfterAChangeTellsOfTheRestartInTheNewLanguage) {
  struct Case {
    const char* name;
    std::vector<int> choices;
    std::int32_t base_after;
    const char* stored;
    const char* notice;  // nullptr: none
  };
  // Only the language in force at OK, compared with the one at opening, decides the notice:
  // English then Czech shows none. A value is still stored when nothing changed, as "no change"
  // storing 1000 shows.
  const Case cases[] = {
      {"English", {1}, 2000, "2000", kRestartNotice[1]},
      {"English, then back to Czech", {1, 0}, 1000, "1000", nullptr},
      {"Slovak", {2}, 3000, "3000", kRestartNotice[2]},
      {"no change", {}, 1000, "1000", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty settings file, so StoredLanguage reads only what this OK
    // wrote.
    test::WriteSettingsFile("");
    LanguageBase = kCzechLanguage;
    recorded_.messages.clear();
    Environment([&] {
      for (int index : c.choices) Choose(index);
      dialog_->okbitbtn->click();
    });
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_EQ(LanguageBase, c.base_after);
    EXPECT_EQ(StoredLanguage(), c.stored);
    if (c.notice == nullptr) {
      EXPECT_TRUE(recorded_.messages.empty());
    } else {
      EXPECT_EQ(recorded_.messages, std::vector<std::string>{c.notice});
    }
  }
}

TEST_F(LanguageDialog, CancelKeepsTheChosenLanguageForLaterTextsAndStoresNothing) {
  Environment([&] {
    Choose(1);
    dialog_->cancelbitbtn->click();
  });
  EXPECT_EQ(dialog_->result(), QDialog::Rejected);
  EXPECT_EQ(LanguageBase, 2000);
  // Cancel leaves English in force, so later texts come out in English while the empty file stays
  // untouched.
  EXPECT_EQ(LocalText(25), "ready");
  EXPECT_TRUE(recorded_.messages.empty());
  EXPECT_EQ(test::ReadSettingsFile(), "");
  // The next start reads the stored language again.
  ReadLanguage();
  // Rereading the empty file falls back to Czech, as the "" case of the creation test shows, so
  // the same text is Czech again.
  EXPECT_EQ(LocalText(25), "hotovo");
}

TEST_F(LanguageDialog, TheCreationEndsOnTheStoredLanguage) {
  struct Case {
    const char* stored;
    std::int32_t base;
    const char* title;
  };
  const Case cases[] = {
      {"", 1000, "Nastavení prostředí"},
      {"[environment]\nlanguage=2000\n", 2000, "environment settings"},
      {"[Environment]\nLANGUAGE=3000\n", 3000, "Nastavenie prostredia"},
      {"[environment]\nlanguage=4000\n", 4000, ""},  // no texts at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    test::WriteSettingsFile(c.stored);
    LanguageBase = kEnglishLanguage;
    NewDialog();
    // The constructor checks entry 0, yet LanguageBase ends on the stored value. The stored
    // language is therefore applied after that choice. With 4000 there are no texts, and the title
    // is empty.
    EXPECT_EQ(LanguageBase, c.base);  // although the creation chose the first entry
    EXPECT_EQ(dialog_->languagergroup->ItemIndex(), 0);
    EXPECT_EQ(dialog_->windowTitle(), Utf(c.title));
  }
}

TEST_F(LanguageDialog, AStoredLanguageBeyondTheTableOpensOnTheLastOne) {
  test::WriteSettingsFile("[environment]\nlanguage=4000\n");
  NewDialog();
  ASSERT_EQ(LanguageBase, 4000);
  Environment([&] {
    // Opening maps 4000, which lies past the table, to the last entry (2). Checking that entry
    // switches to 3000 at once, and the Slovak title confirms it.
    EXPECT_EQ(dialog_->languagergroup->ItemIndex(), 2);
    EXPECT_EQ(LanguageBase, 3000);
    EXPECT_EQ(dialog_->windowTitle(), Utf("Nastavenie prostredia"));
    dialog_->cancelbitbtn->click();
  });
  // Cancel writes nothing, so the file keeps 4000 while 3000 stays in force for this session.
  EXPECT_EQ(StoredLanguage(), "4000");
  EXPECT_EQ(LanguageBase, 3000);
}

TEST_F(LanguageDialog, TheCommandChoosesTheEntryOfTheLanguageInForce) {
  struct Case {
    std::int32_t base;
    int index;
    std::int32_t base_while_open;
  };
  // Values past the table clamp to the last entry. A value below it (500) matches no entry:
  // ItemIndex is -1 and LanguageBase is left alone.
  const Case cases[] = {
      {2000, 1, 2000},
      {3000, 2, 3000},
      {4000, 2, 3000},  // past the table: the last entry, which sets its language at once
      {500, -1, 500},   // no entry: nothing chosen, the language stays as it was
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    NewDialog();
    LanguageBase = c.base;
    Environment([&] {
      EXPECT_EQ(dialog_->languagergroup->ItemIndex(), c.index);
      EXPECT_EQ(LanguageBase, c.base_while_open);
      // reject() ends the modal run without the cancel button's click.
      dialog_->reject();
    });
  }
}

TEST_F(LanguageDialog, WorksFromTheKeyboardAlone) {
  Environment([&] {
    // The radio group has the focus on the language in force.
    EXPECT_EQ(QApplication::focusWidget(), dialog_->languagergroup->Button(0));
    // The arrow key moves the check within the group, and like a click it switches the language at
    // once.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(dialog_->languagergroup->ItemIndex(), 1);
    EXPECT_EQ(dialog_->windowTitle(), Utf("environment settings"));
    // The group's accelerator, captioned now in English, brings the focus back to it.
    dialog_->okbitbtn->setFocus();
    // Alt+L matches the accelerator of the English caption "&Language". The focus lands on the
    // checked button (1), not on the first one.
    QTest::keyClick(dialog_.get(), Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), dialog_->languagergroup->Button(1));
    // Return on a radio button triggers the default OK button. OK stores 2000 and shows the
    // English notice.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // the default button
  });
  EXPECT_EQ(dialog_->result(), QDialog::Accepted);
  EXPECT_EQ(recorded_.messages, std::vector<std::string>{kRestartNotice[1]});
  EXPECT_EQ(StoredLanguage(), "2000");

  // Escape rejects the dialog, so the Environment command also closes without the mouse.
  Environment([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
  EXPECT_EQ(dialog_->result(), QDialog::Rejected);
}

}  // namespace
}  // namespace kalvera
