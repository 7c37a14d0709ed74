#pragma once
// The single error path of the program and its sixteen messages.
//
// A handler that finds a failure calls Erreurs::ErreurStr(message, window):
// the error sound (sound slot 5) is played and the message is shown in the one
// shared error sheet (ErreurWindow) on that window. The call does not wait for
// the user; the handler ends right after it.

#include "foundations/catalogue.h"

#include <QString>

#include <functional>

// clang-format off
#define QF_ERREURS_TEXTS(X) \
    X(erreur01, "The start and end dates are illogical") \
    X(erreur02, "Incorrect day") \
    X(erreur03, "Incorrect month") \
    X(erreur04, "Incorrect year") \
    X(erreur05, "No selected nature") \
    X(erreur06, "The wording is empty") \
    X(erreur07, "Select one category") \
    X(erreur08, "Debit and credit are empty") \
    X(erreur10, "Incorrect numeric value.") \
    X(erreur11, "The file registration hasn't realized.") \
    X(erreur13, "This line cannot be deleted, because it is imperative for a good functioning of Quillfen.") \
    X(erreur14, "This line cannot be modified, because it is imperative for a good functioning of Quillfen.") \
    X(Erreur15, "The details of this line is not available") \
    X(Erreur16, "File already open") \
    X(Erreur17, "Error not anticiped by the programer.") \
    X(Erreur18, "The version of Quillfen in your possession is too old to read this account file.")
// clang-format on

class QWidget;

namespace Erreurs {

// Plays sound slot 5 and shows `message` in the shared error sheet on `parent`
// (window-modal to parent's top-level window). Returns at once.
void ErreurStr(const QString &message, QWidget *parent);

// The message of a command refused for a lack of memory, with the
// system's reason ("Cannot allocate memory"), for ErreurStr.
QString notEnoughMemory();
// A command refused for a lack of memory: notEnoughMemory() through
// ErreurStr, or nothing when even the message finds no memory. Widget part.
void refusedForMemory(QWidget *parent);
// Runs a command on the account, which returns false when it refused the
// change because a balance would leave the range: true when it was done.
// Refused for the range (erreur10) or for a lack of memory
// (refusedForMemory), it says so on `parent` and gives false, the account
// as it was. Widget part.
bool commandDone(QWidget *parent, const std::function<bool()> &command);

// Starts one of the fourteen named sounds (compared without regard to case,
// whole name), or nothing for "---", the empty text and any other text.
// Never waits for the sound to end.
void JoueSon(const QString &name);

// The sixteen messages, catalogue entries "Erreurs.<name>" (see catalogue.h):
// each returns the text for its key; the optional argument is the language,
// empty for the user's own.
QF_ERREURS_TEXTS(QF_CATALOGUE_DECLARE_TEXT)

} // namespace Erreurs
