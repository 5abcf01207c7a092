/*
 * Checks the profile readers and writers against a profile that SetUp clears before each test, so
 * every read starts with nothing written. The tests cover per-call defaults, keys kept per
 * section, full 32-bit integers, text read as an integer, and where the values sit in QSettings.
 */
#include <gtest/gtest.h>

#include <QSettings>

#include "app/Profile.h"
#include "support/shell_fixture.h"

namespace {

class ProfileTest : public ::testing::Test {
 protected:
  // Clearing here keeps a value written by one test from replacing another test's default.
  void SetUp() override { kptest::ClearProfile(); }
};

}  // namespace

TEST_F(ProfileTest, ReadersGetTheirOwnDefaultUntilSomethingIsWritten) {
  EXPECT_EQ(GetProfileInt("c_limit_distance", "c_limit_distance", 10), 10);
  EXPECT_EQ(GetProfileInt("c_limit_distance", "c_limit_distance", -3), -3);
  EXPECT_EQ(GetProfileString("frame", "re_bar", "TRUE"), "TRUE");

  ASSERT_TRUE(WriteProfileInt("c_limit_distance", "c_limit_distance", 0));
  ASSERT_TRUE(WriteProfileString("frame", "re_bar", "HIDE"));
  EXPECT_EQ(GetProfileInt("c_limit_distance", "c_limit_distance", 10), 0);
  EXPECT_EQ(GetProfileString("frame", "re_bar", "TRUE"), "HIDE");
  // Keys live per section.
  EXPECT_EQ(GetProfileString("frame", "dlg_bar", "TRUE"), "TRUE");
  // The same key in another section is a separate entry.
  EXPECT_EQ(GetProfileString("other", "re_bar", "x"), "x");
}

TEST_F(ProfileTest, ColoursKeepAll32Bits) {
  // 0x00BBGGRR: red 255, green 128, blue 0; and a value with the top bit set.
  struct Case {
    int written;
  } cases[] = {{0x0080FF}, {0xFFFFFF}, {0}, {static_cast<int>(0xFFFFFFFFu)}, {-7}};
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteProfileInt("color", "back_color", c.written));
    // The default 1 differs from every written value, so a fall-back to the default would fail the
    // check.
    EXPECT_EQ(GetProfileInt("color", "back_color", 1), c.written);
  }
}

TEST_F(ProfileTest, TextThatIsNoNumberReadsAsTheDefault) {
  WriteProfileString("view", "sFit", "TRUE");
  EXPECT_EQ(GetProfileInt("view", "sFit", 5), 5);
  // The surrounding spaces do not stop the text from reading as 13.
  WriteProfileString("frame", "split_type", " 13 ");
  EXPECT_EQ(GetProfileInt("frame", "split_type", 12), 13);
}

TEST_F(ProfileTest, LivesUnderTheCompanyAndApplicationTitle) {
  WriteProfileString("frame", "dlg_bar", "SHOW");
  QSettings settings("Orbenwick", "Vantelokade");
  EXPECT_EQ(settings.value("frame/dlg_bar").toString(), "SHOW");
  // A hand-edited value with commas still reads as the text it is.
  settings.setValue("spray/note", QStringList{"a", "b"});
  // Synced so that the profile reader sees the list this QSettings object just stored.
  settings.sync();
  // The stored list reads back as its items joined by commas.
  EXPECT_EQ(GetProfileString("spray", "note", ""), "a,b");
}
