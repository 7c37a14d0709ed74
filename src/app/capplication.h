#pragma once
// The application object: start-up, the preferences file, new and opened
// account documents, the application's own menu items, and quitting.
//
// Exactly one Capplication exists; App() returns it (nullptr while the running
// QApplication is some other class, as in tests that only need widgets).

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

#include "app/election.h"
#include "shell/menuhandler.h"

class Fenetre1;
class QIODevice;
class QLocale;
class InstanceListener;
class QWidget;

class Capplication : public QApplication, public MenuHandler {
    Q_OBJECT
public:
    // Creates the application object, gives it its version data, makes
    // MenuBar1 the application's menu bar and registers the application's
    // four menu handlers. Opens no window and reads no file.
    Capplication(int &argc, char **argv);
    ~Capplication() override;

    // The program's whole run, from main(): declares the file types, installs
    // the real sound sink, creates the application object, hands the
    // documents named on the command line to an already running instance (and
    // returns at once) or else listens for such requests, reads the
    // preferences, plays the start-up music, shows the splash, opens the
    // documents named on the command line and runs the event loop.
    static int run(int argc, char **argv);
    // The one thread of Qt's global pool, started first and kept.
    static void KeepOneDrawingThread();

    // ---- version data ------------------------------------------------------
    static constexpr int MajorVersion = 5;
    static constexpr int MinorVersion = 1;
    static constexpr int BugVersion = 6;
    static constexpr int NonReleaseVersion = 1;
    static constexpr int StageCode = 3;
    static QString LongVersion() { return QStringLiteral("Quillfen 5.1.6"); }
    static QString ShortVersion() { return QStringLiteral("5.1.6"); }

    // ---- application events ------------------------------------------------
    void Event_MenuBarSelected() override;
    // The desktop asks to open `path` (command line, QFileOpenEvent, or a
    // second launch). An already open document comes to the front.
    void Event_DocumentOpened(const QString &path);
    // Reads the preferences and starts the start-up music.
    void Event_Opening();
    // Writes the preferences file (once per run).
    void Event_Closing();
    void Event_DocumentCreated() {}

    // ---- menu handlers (registered by item name) ----------------------------
    bool _FileOuvrir_Action();
    bool _FileNew_Action();
    bool _OptPrefs_Action();
    bool _aproposquillfen_Action();

    // ---- documents -----------------------------------------------------------
    // File > Open...: asks for a document and opens it, or reports "File
    // already open" when a window already holds that file.
    void FichierOuvrir();
    // File > New: a new, empty, untitled account in a new ledger window.
    Fenetre1 *NewDoc();
    // Opens `path` in a new ledger window titled with the file's name. The
    // window gets the file only when its reader accepted the document; a
    // refused document leaves the window untitled and without a file.
    Fenetre1 *openDocument(const QString &path);
    // The ledger window holding the file at `path` (same canonical path), or
    // nullptr. Different files with the same name never match.
    static Fenetre1 *findOpenDocument(const QString &path);

    // Shows the shared Preferences window through the opener installed for
    // shell::WindowKind::Preferences. Until one is installed the item stays
    // disabled and this does nothing.
    void EditPreferences();
    // Installs `opener` as that opener (same as shell::setWindowOpener).
    static void setPreferencesWindowOpener(std::function<void()> opener);
    static bool hasPreferencesWindow();

    // Asks every window to close (ledgers first; a ledger may ask whether to
    // save). When one refuses, quitting stops and false is returned; else the
    // preferences are written and the event loop ends. A document handed
    // over, or a ledger opened, while the windows close (say while a ledger
    // asks whether to save) stops the quit too once that window is settled:
    // the program stays with it.
    bool Quitter();
    // True while Quitter() runs (its windows are being closed, the loop ended).
    bool isQuitting() const;

    // ---- preferences file -----------------------------------------------------
    // Reads the preferences file, or installs the defaults when there is none
    // or it cannot be opened. A file that ends early reads every missing line
    // as an empty line.
    static void ReadPrefs();
    // Reads one preferences layout from `file` (any version) into the settings.
    static void LecturePrefs(QIODevice &file);
    // Writes layout 500 to the preferences file through a temporary file; a
    // failed write keeps the old file and returns false.
    static bool SavePrefs();
    // Layout 500 as bytes, from the current settings.
    static QByteArray PrefsBytes();
    // Installs the settings used when there is no preferences file.
    static void PrefsParDefaut();
    // The largest preferences file written, and so the largest read: a
    // larger one is refused at start without being read (the defaults are
    // used and the file kept), and larger preferences are not written.
    // Well above the 7 MB that 200,000 categories take, and low enough that
    // a file of that size made only of empty entries reads at once.
    static constexpr qint64 kMaxPrefsSize = qint64(12) << 20;

    // "Quillfen prefs" in the current folder when such a file exists, else in
    // the user's configuration folder (or the folder set below).
    static QString PrefsFilePath();
    static QString PrefsFileName() { return QStringLiteral("Quillfen prefs"); }
    // Replaces the user's configuration folder (tests); empty restores it.
    static void setPrefsFolder(const QString &folder);
    static QString PrefsFolder();

    // ---- translation ----------------------------------------------------------
    // Where the program looks for its translations: the "translations" folder
    // beside the program, then <prefix>/share/quillfen/translations.
    static QStringList TranslationFolders();
    // Installs the translation "quillfen_<language>.qm" that best matches
    // `locale` (the user's, by default) from the first of `folders` holding
    // one; false when none is there. A translation installed earlier by this
    // function is removed first.
    static bool InstallTranslator(const QLocale &locale, const QStringList &folders);
    static bool InstallTranslator();

    // ---- single instance ----------------------------------------------------------
    // The name of the running instance's socket in the user's private
    // folder: QUILLFEN_INSTANCE_NAME when set, else "quillfen".
    // setInstanceName overrides both.
    static QString InstanceName();
    static void setInstanceName(const QString &name);
    // The running instance's socket and the lock that launches starting
    // together take in turn while they find out which one runs
    // (election::placeOf); both empty when the user has no private folder.
    static election::Place InstancePlace();
    // Hands `paths` to a running instance. False when none answers.
    static bool ForwardToRunningInstance(const QStringList &paths, int timeoutMs = 1000);
    // Starts listening for other launches; false when the name is taken by a
    // live instance or the server cannot start.
    bool ListenForOtherInstances();
    void StopListening();

    // What a launch without a document shows: the ledger in front (the one
    // active or used last), shown again when minimised, else the menu bar's
    // own window while no document is open. Returns that window.
    QWidget *BringToFront();
    Fenetre1 *FrontLedger() const;

    // Document paths among command-line arguments (options skipped, file URLs
    // turned into paths), as absolute paths.
    static QStringList DocumentArguments(const QStringList &arguments);

    // The window "File already open" and other application messages go to:
    // the active window, else the first visible top-level window.
    static QWidget *FrontWindow();

    // Every event goes through here: a handler that runs short of memory
    // (what a command does not look after itself) is refused with the
    // message, and the program goes on.
    bool notify(QObject *receiver, QEvent *event) override;

protected:
    bool event(QEvent *event) override;

private:
    // Opens what other launches handed over.
    void openRequests();
    void openRequests(const QList<QStringList> &requests);
    void playStartupMusic();

    InstanceListener *m_listener = nullptr;
    QPointer<Fenetre1> m_lastLedger;
    bool m_prefsWritten = false;
    // While Quitter() closes the windows: whether a document was opened or
    // handed over, and the paths handed over.
    bool m_quitInterrupted = false;
    QStringList m_askedDuringQuit;
};

// The application object (nullptr when the running application is not one).
Capplication *App();
