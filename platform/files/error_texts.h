#pragma once

#include <QString>

namespace platform {

// The run-time error numbers that the programs raise. A message box shows such an error as the
// number, a line break and errorDescription(number). The database engine's numbers (3000 and up)
// have their descriptions in the database layer.
namespace errnum {
inline constexpr int Overflow = 6;
inline constexpr int BadFileName = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int FileExists = 58;
inline constexpr int PermissionDenied = 70;
inline constexpr int PathFileAccess = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int InvalidFileFormat = 321;
inline constexpr int InvalidPicture = 481;
inline constexpr int PrinterError = 482;
} // namespace errnum

// The Greek description of a run-time error number; a number the programs do not raise gets the
// general "application-defined" description.
QString errorDescription(int number);

// The number, a line break and the description, as the programs' error boxes show an error.
QString errorMessage(int number);

// A failure as its user reads it: what failed, naming the item or its file, why, and the error
// number kept at the end. failureText("Το κείμενο «R0000005.rtf» δεν αποθηκεύτηκε", 3026,
// "Δεν υπάρχει αρκετός χώρος στο δίσκο.") is "Το κείμενο «R0000005.rtf» δεν αποθηκεύτηκε: δεν
// υπάρχει αρκετός χώρος στο δίσκο (3026)." Without `what` the description stands first; without a
// description `what` ends with the number.
QString failureText(const QString &what, int number, const QString &description);

// A reason (a sentence of its own, as the savers and readers give it) put on a sentence after ": ":
// its first word loses its capital, unless the word is written in capitals (a name such as "RTF").
QString reasonAfterColon(const QString &reason);

// The Greek text of an operating-system error code (an errno value); empty for 0.
QString systemErrorText(int errorCode);

// The system's reason for an error number (errno) in Greek, as a full sentence that can follow
// "... δεν μπορεί να αποθηκευτεί: ": "Δεν υπάρχει αρκετός ελεύθερος χώρος στη συσκευή." for ENOSPC;
// numbers without a sentence of their own give systemErrorText() and the number.
QString systemErrorReason(int errorNumber);

// A reason the system or the toolkit reports in English (QFile::errorString(), strerror(), a
// library's "what failed: why"), in Greek when it is a system error text or ends with one after
// ": ". Any other text, Greek included, comes back as it stands.
QString greekSystemReason(const QString &reason);

} // namespace platform
