/*
 * Checks that putTextOnClipboard replaces the clipboard's text exactly, and returns false when the
 * clipboard is taken by another.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "support/clipboardrefusal.h"
#include "support/printers.h"

#include "platform/clipboard.h"

namespace qm {
namespace {

TEST(Clipboard, HoldsTheTextInPlaceOfWhatWasThere) {
  QClipboard* cb = QGuiApplication::clipboard();
  for (const char* text : {"Data", "2014 Budget\r\n\r\nItem\tJan\r\n", "\t\r\n", ""}) {
    // Other text goes in before each case, so a call that changes nothing cannot pass.
    cb->setText(QStringLiteral("before"));
    EXPECT_TRUE(putTextOnClipboard(QString::fromLatin1(text))) << text;
    EXPECT_EQ(cb->text(), QString::fromLatin1(text));
  }
}

TEST(Clipboard, SaysSoWhenAnotherProgramTakesIt) {
  test::ClipboardRefusal refusal;
  EXPECT_FALSE(putTextOnClipboard(QStringLiteral("Data")));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("taken"));
}

}  // namespace
}  // namespace qm
