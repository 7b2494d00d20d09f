// Reads arbitrary bytes as RTF, writes the document back and reads that again: the reader
// must never crash or hang, and what the writer writes must read back as the same text.
#include <QGuiApplication>
#include <QTextDocument>
#include <cstdlib>

#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"

namespace {

QGuiApplication* application() {
  static int argc = 1;
  static char name[] = "fuzz_rtf_reader";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  return app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  application();
  QTextDocument doc;
  qm::RtfReader::read(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)), doc);
  const QByteArray rtf = qm::RtfWriter::write(doc);
  QTextDocument again;
  qm::RtfReader::read(rtf, again);
  if (again.toRawText() != doc.toRawText()) std::abort();
  return 0;
}
