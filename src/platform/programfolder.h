#pragma once
// The program folder: the user's own data folder that holds every file of the program,
// found by bare name without regard to case.
#include <QString>

namespace qm {

class ProgramFolder {
 public:
  // The folder in use. Until set, the standard per-user location.
  static QString path();
  // Uses dir as the program folder (tests, and start-up once the folder exists).
  static void setPath(const QString& dir);
  // ~/.local/share/Quillmere (Qt's app data location for "Quillmere"), found from the
  // environment's bytes: a home whose name is no valid UTF-8 still gives the folder in it.
  static QString defaultPath();
  // Creates the folder (mode 0700) and copies in every shipped file that is missing.
  // Returns false with a reason when the folder cannot be made.
  static bool initialise(QString* error = nullptr);
  // The folder of files the program ships: the installed data folder, else the source assets.
  static QString shippedFolder();
  // Copies every file below from into to, keeping sub-folders, never overwriting a file
  // that is there under any spelling. New files are 0600. Returns the number copied.
  static int copyMissing(const QString& from, const QString& to);

  // The full path of a bare name in the program folder: the existing file whose name
  // matches without regard to case, else the name as given (so a new file takes the
  // caller's spelling). An empty result for a name that is not bare.
  static QString filePath(const QString& bareName);
  static bool exists(const QString& bareName);
  // The same lookup in any folder.
  static QString findInFolder(const QString& dir, const QString& bareName);

  // A name a user may type for a file: no separator, no "..", no control character,
  // no leading dot, not empty.
  static bool isBareName(const QString& name);
  // Gives a file owner-only read and write (0600).
  static void makePrivate(const QString& fullPath);
};

}  // namespace qm
