/*
 * Checks how a picture file is accepted, measured and decoded, mostly with real files made in the
 * fixture's folder. A PictureFile built on a path reports a picture, no picture or a failure, and
 * decode() gives a null image in the last two cases. The natural size in twips also depends on a
 * screen provider shared beyond the object, so the test that sets it clears it again. Fitting a
 * picture into a box is plain arithmetic and needs no file.
 */
#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>

#include "platform/pictureloader.h"
#include "platform/twips.h"
#include "support/fixture.h"

namespace qm::test {
namespace {

class PictureLoaderTest : public QmTest {
 protected:
  QString picture(const QString& name, QSize size, const char* format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    const QString p = path(name);
    // EXPECT, because ASSERT returns without a value and does not compile in a function that
    // returns the path.
    EXPECT_TRUE(image.save(p, format)) << name.toStdString();
    return p;
  }
  // Qt writes no GIF: a 40 by 30 one is kept with the tests.
  QString gif(const QString& name) {
    const QString p = path(name);
    EXPECT_TRUE(QFile::copy(QStringLiteral(QM_TEST_DATA_DIR "/blue.gif"), p));
    return p;
  }
};

TEST_F(PictureLoaderTest, FileKindsTheScreensOffer) {
  struct Case {
    const char* name;
    const char* format;
  } cases[] = {{"a.jpg", "JPG"}, {"b.gif", nullptr}, {"c.bmp", "BMP"}, {"d.ico", "ICO"}, {"upper.JPG", "JPG"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString p =
        c.format ? picture(QString::fromLatin1(c.name), QSize(40, 30), c.format) : gif(QString::fromLatin1(c.name));
    PictureFile f(p);
    ASSERT_TRUE(f.hasPicture());
    EXPECT_EQ(f.naturalPixels(), QSize(40, 30));
    const QImage image = f.decode();
    EXPECT_EQ(image.size(), QSize(40, 30));
  }
}

TEST_F(PictureLoaderTest, NaturalSizeInTwipsAtTheScreensDpi) {
  setScreenInfoProvider([] { return ScreenInfo{}; });
  PictureFile f(picture("p.jpg", QSize(200, 266), "JPG"));
  // At 96 dpi a pixel is 1440 / 96 = 15 twips, so 200 by 266 gives 3000 by 3990.
  EXPECT_EQ(f.naturalTwips(), QSizeF(3000, 3990));
  setScreenInfoProvider([] {
    ScreenInfo s;
    s.dpiX = s.dpiY = 192;
    return s;
  });
  // The same object now answers with 7.5 twips a pixel: the dpi is read at each call, not kept
  // from opening.
  EXPECT_EQ(f.naturalTwips(), QSizeF(1500, 1995));
  setScreenInfoProvider({});
}

TEST_F(PictureLoaderTest, DecodesAtTheShownSizeNeverAboveItsOwn) {
  const QString p = picture("big.jpg", QSize(400, 300), "JPG");
  EXPECT_EQ(PictureFile(p).decode(QSize(100, 75)).size(), QSize(100, 75));
  EXPECT_EQ(PictureFile(p).decode(QSize(800, 600)).size(), QSize(400, 300));
  // An empty size asks for no scaling.
  EXPECT_EQ(PictureFile(p).decode(QSize(0, 0)).size(), QSize(400, 300));
}

TEST_F(PictureLoaderTest, EmptyNameIsNoPictureAndNoFailure) {
  // Braces, since round brackets here would declare a function.
  PictureFile f{QString()};
  EXPECT_EQ(f.state(), PictureFile::State::NoPicture);
  EXPECT_FALSE(f.failed());
  EXPECT_TRUE(f.decode().isNull());
}

TEST_F(PictureLoaderTest, WhatIsNoRegularPictureFileFailsAtOnce) {
  writeFile("text.jpg", "this is no picture\r\n");
  // The length 8 keeps the zero bytes; without it the array would end at the first one.
  writeFile("drawing.emf", QByteArray("\x01\x00\x00\x00\x6c\x00\x00\x00", 8) + QByteArray(100, '\0'));
  writeFile("empty.gif", {});
  ASSERT_TRUE(QDir(folder_.path()).mkdir("folder.jpg"));
  // A plain open for reading would wait here for a writer that never comes.
  ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.jpg")).constData(), 0600), 0);
  QElapsedTimer t;
  t.start();
  for (const QString& p : {path("missing.jpg"), path("text.jpg"), path("drawing.emf"), path("empty.gif"),
                           path("folder.jpg"), path("pipe.jpg"), QStringLiteral("/dev/zero")}) {
    SCOPED_TRACE(p.toStdString());
    PictureFile f(p);
    EXPECT_TRUE(f.failed());
    EXPECT_TRUE(f.decode().isNull());
  }
  EXPECT_LT(t.elapsed(), 2000);  // the pipe did not block
}

TEST_F(PictureLoaderTest, PixelBoundRefusesAnEnormousPicture) {
  const QString p = gif("wide.gif");
  // 40 by 30 is 1200 pixels, so the bound itself still passes and one less refuses.
  EXPECT_TRUE(PictureFile(p, PictureLimits{1200, 256}).hasPicture());
  EXPECT_TRUE(PictureFile(p, PictureLimits{1199, 256}).failed());
}

TEST(PictureFit, DrawnSizeKeepsProportionsAndNeverEnlarges) {
  // The tighter side decides: 200 / 400 = 0.5, less than 200 / 300.
  EXPECT_EQ(fittedPictureSize(QSize(400, 300), QSize(200, 200)), QSize(200, 150));
  EXPECT_EQ(fittedPictureSize(QSize(40, 30), QSize(200, 200)), QSize(40, 30));
  EXPECT_EQ(fittedPictureSize(QSize(), QSize(200, 200)), QSize());
}

}  // namespace
}  // namespace qm::test
