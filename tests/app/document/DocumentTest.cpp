/*
 * Exercises the document type and the application's file commands through GoogleTest fixtures.
 * DocumentTest builds documents that hold a unit marked with known record values, saves them to
 * disk or to byte arrays, and reloads them to check the header, records, flags, title and signals.
 * Damaged copies of a valid file check that a failed open leaves the open document untouched, and
 * a throwing unit checks that a failed save keeps the old file. AppDocumentTest starts the whole
 * application with a sink that collects reported messages, then drives the command line, recent
 * files, stored folder settings and modal file dialogs. Timers operate those dialogs from inside
 * their own event loops. Tests whose start succeeds end with ExitInstance, and several restore the
 * process's current folder afterwards.
 */
#include "AppFixture.h"
#include "CArchive.h"
#include "CDev0853.h"
#include "CDeviceMan.h"
#include "CException.h"
#include "CMainFrame.h"
#include "CMiraApp.h"
#include "CMiraDoc.h"
#include "CRecentFileList.h"
#include "QtPrinters.h"
#include "UserMessages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QSignalSpy>

#include <cstring>
#include <functional>
#include <vector>

namespace {

// Values the tests put into a unit and expect back.
constexpr int kBaseRecord = 10;      // base section of the file
constexpr int kExtensionRecord = 300; // extension section, after the document trailer
constexpr DWORD kMemory5Value = 0x12345;

// Writes seed into the base record, seed + 1 into the extension record and kMemory5Value + seed
// into record 100 of memory index 5. With seed 7, a reload must show 7, 8 and 0x1234C. Different
// seeds let a test tell two documents apart, such as the seed-21 file and the seed-5 document in
// the damage test.
void Mark(CDeviceMan& unit, DWORD seed)
{
    CDataMan& store = unit.GetDataMan();
    store.SystemRecord(kBaseRecord).value = seed;
    store.SystemRecord(kExtensionRecord).value = seed + 1;
    store.MemoryRecord(5, 100).value = kMemory5Value + seed;
}

// Returns an empty array when the file cannot be opened, so a comparison with expected bytes fails
// as an ordinary expectation.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the open succeeds and every byte is written; a short write counts as failure.
bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Adds one CProfile that every document created in a test shares, so saving and loading in one
// test use the same profile object.
class DocumentTest : public CleanProfileTest
{
protected:
    // A document that holds a unit marked with seed, saved nowhere yet.
    std::unique_ptr<CMiraDoc> MakeDocument(DWORD seed)
    {
        auto doc = std::make_unique<CMiraDoc>(m_profile);
        // Starts from an empty new document, because InstallUnit refuses a unit when the single
        // slot is already taken.
        doc->OnNewDocument();
        // The raw pointer goes to InstallUnit and is never deleted here; later tests see the same
        // pointer come back from GetUnit.
        auto* unit = new CDeviceMan;
        Mark(*unit, seed);
        EXPECT_TRUE(doc->InstallUnit(unit));
        return doc;
    }

    // Serialises a fresh seeded document to memory only; callers write the bytes where they need
    // them or damage a copy first.
    QByteArray ValidFile(DWORD seed)
    {
        auto doc = MakeDocument(seed);
        QByteArray bytes;
        EXPECT_EQ(doc->SaveToBytes(bytes), CMiraDoc::FileResult::Ok);
        return bytes;
    }

    CProfile m_profile;
};

TEST_F(DocumentTest, SavedDocumentLoadsBackWithItsUnitAndFlags)
{
    auto doc = MakeDocument(7);
    // Set before saving so the reload shows that the flag travels in the file.
    doc->SetAutoConnection(TRUE);
    const QString path = TempPath(QStringLiteral("show.q5t"));
    ASSERT_EQ(doc->OnSaveDocument(path), CMiraDoc::FileResult::Ok);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetTitle(), QStringLiteral("show.q5t"));

    const QByteArray bytes = ReadAll(path);
    // The header starts with 8 magic bytes followed by a 4-byte version at offset 8, read in host
    // byte order through memcpy.
    ASSERT_GE(bytes.size(), 12);
    EXPECT_EQ(bytes.left(8), QByteArray("Q-530Doc"));
    DWORD version = 0;
    std::memcpy(&version, bytes.constData() + 8, 4);
    EXPECT_EQ(version, 0x30000u);

    CMiraDoc loaded(m_profile);
    loaded.OnNewDocument();
    // Lowered first so the check below proves that loading changed it.
    loaded.SetUserLevel(0);
    ASSERT_EQ(loaded.OnOpenDocument(path), CMiraDoc::FileResult::Ok);
    ASSERT_TRUE(loaded.HasUnit());
    const CDataMan& store = loaded.GetUnit()->GetDataMan();
    EXPECT_EQ(store.SystemRecord(kBaseRecord).value, 7u);
    EXPECT_EQ(store.SystemRecord(kExtensionRecord).value, 8u);
    EXPECT_EQ(store.MemoryRecord(5, 100).value, kMemory5Value + 7);
    EXPECT_TRUE(loaded.GetAutoConnection());
    EXPECT_EQ(loaded.GetUserLevel(), 2) << "loading makes the user administrator until the logon";
    EXPECT_FALSE(loaded.IsModified());
    EXPECT_EQ(loaded.GetTitle(), QStringLiteral("show.q5t"));
    // The loaded unit's back-pointer must name the document that loaded it, not the one that saved
    // it.
    EXPECT_EQ(loaded.GetUnit()->GetDocument(), &loaded);
}

TEST_F(DocumentTest, ModifiedFlagAndTitleAreSignalledOncePerChange)
{
    CMiraDoc doc(m_profile);
    QSignalSpy modified(&doc, &CMiraDoc::modifiedChanged);
    QSignalSpy title(&doc, &CMiraDoc::titleChanged);
    doc.OnNewDocument();
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("Untitled"));
    // The second identical call must emit nothing; the counts are 1 after these two calls and 2
    // once the save clears the flag.
    doc.SetModifiedFlag(TRUE);
    doc.SetModifiedFlag(TRUE);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(modified.count(), 1);
    ASSERT_EQ(doc.OnSaveDocument(TempPath(QStringLiteral("a.q5t"))), CMiraDoc::FileResult::Ok);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(modified.count(), 2);
    // The two title signals match the two title changes here: Untitled from OnNewDocument, then
    // a.q5t from the save.
    EXPECT_EQ(title.count(), 2);
}

// A unit whose data cannot be written, as when the disk is full halfway.
class CFailingUnit : public CDeviceMan
{
public:
    // Throwing from Serialize makes the document's write fail partway; the constructor arguments
    // are only carried by the exception.
    void Serialize(CArchive&) override { throw CFileException(28, "no space left"); }
};

TEST_F(DocumentTest, AFailedSaveLeavesTheOldFileAndTheModifiedFlag)
{
    const QString path = TempPath(QStringLiteral("keep.q5t"));
    const QByteArray old = ValidFile(3);
    // A valid older document sits at the target path so the test can check it survives byte for
    // byte.
    ASSERT_TRUE(WriteAll(path, old));

    CMiraDoc doc(m_profile);
    doc.OnNewDocument();
    doc.InstallUnit(new CFailingUnit);
    // Installing a unit alone marks the document modified, which the failed save must not clear.
    ASSERT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.OnSaveDocument(path), CMiraDoc::FileResult::CannotWrite);
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_TRUE(doc.IsModified());
    // The document must not adopt the path of a save that failed.
    EXPECT_TRUE(doc.GetPathName().isEmpty());
    // The folder must still hold exactly the one file, so nothing written during the failed save
    // remains.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.q5t")})
        << "no temporary file is left behind";

    // A path whose folders do not exist gives the same CannotWrite result.
    EXPECT_EQ(doc.OnSaveDocument(TempPath(QStringLiteral("missing/folder/x.q5t"))), CMiraDoc::FileResult::CannotWrite);
}

TEST_F(DocumentTest, SavingReplacesTheOldFileWhole)
{
    const QString path = TempPath(QStringLiteral("replace.q5t"));
    // The old file is 100000 bytes, larger than the document, so an exact match proves that no
    // trailing 'x' bytes survive the save.
    ASSERT_TRUE(WriteAll(path, QByteArray(100000, 'x')));
    auto doc = MakeDocument(11);
    ASSERT_EQ(doc->OnSaveDocument(path), CMiraDoc::FileResult::Ok);
    QByteArray expected;
    doc->SaveToBytes(expected);
    EXPECT_EQ(ReadAll(path), expected);
}

// A named change to a valid file and the result opening it must give.
struct Damage
{
    const char* name;
    std::function<void(QByteArray&)> apply;
    CMiraDoc::FileResult expected; // Ok: any failure will do
};

// Overwrites 4 bytes at offset in host order, the same order the version is read in; offset + 4
// must lie within bytes.
void PutDword(QByteArray& bytes, int offset, DWORD value)
{
    std::memcpy(bytes.data() + offset, &value, 4);
}

TEST_F(DocumentTest, ACorruptFileLeavesTheOpenDocumentExactlyAsItWas)
{
    const QByteArray valid = ValidFile(21);
    // Finds where the unit's class name is stored. Index + 9 is its last character, so writing 'X'
    // there gives "CDeviceMaX", a name the loader cannot create.
    const int classNameAt = static_cast<int>(valid.indexOf("CDeviceMan"));
    ASSERT_GT(classNameAt, 0);
    using R = CMiraDoc::FileResult;
    // Offsets used below: magic at 0 to 7, version at 8, unit count at 12. Only cases with a
    // specific result are checked exactly; R::Ok cases accept any failure.
    const std::vector<Damage> damages = {
        {"empty file", [](QByteArray& b) { b.clear(); }, R::Ok},
        {"wrong magic", [](QByteArray& b) { b[0] = 'X'; }, R::UnexpectedFormat},
        {"magic, last byte", [](QByteArray& b) { b[7] = 'd'; }, R::UnexpectedFormat},
        {"newer version", [](QByteArray& b) { PutDword(b, 8, 0x40000); }, R::UnsupportedVersion},
        {"two units", [](QByteArray& b) { PutDword(b, 12, 2); }, R::Ok},
        {"no unit slot", [](QByteArray& b) { PutDword(b, 12, 0); }, R::Ok},
        {"huge count", [](QByteArray& b) { PutDword(b, 12, 0xFFFFFFF0u); }, R::Ok},
        {"unknown class", [classNameAt](QByteArray& b) { b[classNameAt + 9] = 'X'; }, R::Ok},
        {"cut after the magic", [](QByteArray& b) { b.truncate(8); }, R::Ok},
        {"cut in the header", [](QByteArray& b) { b.truncate(14); }, R::Ok},
        {"cut in the records", [](QByteArray& b) { b.truncate(b.size() / 2); }, R::Ok},
        {"last byte missing", [](QByteArray& b) { b.chop(1); }, R::Ok},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // Each case gets a fresh document saved as open.q5t and then changed: auto connection on,
        // modified, user level 0, base record 99. Its state then differs from both its file and
        // the damaged file.
        auto doc = MakeDocument(5);
        const QString oldPath = TempPath(QStringLiteral("open.q5t"));
        ASSERT_EQ(doc->OnSaveDocument(oldPath), CMiraDoc::FileResult::Ok);
        doc->SetAutoConnection(TRUE);
        doc->SetModifiedFlag(TRUE);
        doc->SetUserLevel(0);
        CDeviceMan* unit = doc->GetUnit();
        unit->GetDataMan().SystemRecord(kBaseRecord).value = 99;

        QByteArray bytes = valid;
        damage.apply(bytes);
        const QString path = TempPath(QStringLiteral("damaged.q5t"));
        ASSERT_TRUE(WriteAll(path, bytes));
        // The attempt must fail without touching any of the state set above.
        const CMiraDoc::FileResult result = doc->OnOpenDocument(path);
        EXPECT_NE(result, R::Ok);
        if (damage.expected != R::Ok) {
            EXPECT_EQ(result, damage.expected);
        }

        // The same unit object must remain, not an equal replacement, with its changed record and
        // back-pointer intact.
        EXPECT_EQ(doc->GetUnit(), unit);
        EXPECT_EQ(unit->GetDataMan().SystemRecord(kBaseRecord).value, 99u);
        EXPECT_EQ(unit->GetDocument(), doc.get());
        EXPECT_TRUE(doc->GetAutoConnection());
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(doc->GetUserLevel(), 0);
        EXPECT_EQ(doc->GetTitle(), QStringLiteral("open.q5t"));
        // The stored path is absolute, so it is compared with the absolute form of oldPath.
        EXPECT_EQ(doc->GetPathName(), QFileInfo(oldPath).absoluteFilePath());
    }
}

TEST_F(DocumentTest, CommunicationValuesFromAFileAreRangeChecked)
{
    // Stores the four values in system records 256 to 259, saves, reloads into a fresh document
    // and returns the communication settings derived from them.
    auto write = [this](DWORD mode, DWORD port, DWORD speed, DWORD timeout) {
        auto doc = MakeDocument(1);
        CDataMan& store = doc->GetUnit()->GetDataMan();
        store.SystemRecord(256).value = mode;
        store.SystemRecord(257).value = port;
        store.SystemRecord(258).value = speed;
        store.SystemRecord(259).value = timeout;
        QByteArray bytes;
        doc->SaveToBytes(bytes);
        CMiraDoc loaded(m_profile);
        loaded.OnNewDocument();
        EXPECT_EQ(loaded.LoadFromBytes(bytes), CMiraDoc::FileResult::Ok);
        return loaded.GetCommSettings();
    };
    const CommSettingsValues good = write(1, 3, 2, 10);
    EXPECT_EQ(good.connectMode, 1);
    EXPECT_EQ(good.portIndex, 3);
    EXPECT_EQ(good.speedIndex, 2);
    EXPECT_EQ(good.timeout, 10);
    // Out-of-range values come back reset: mode 7, port 0x10000 and speed 0xFFFFFFFF each give 0,
    // and timeout 3600 gives 1.
    const CommSettingsValues bad = write(7, 0x10000, 0xFFFFFFFFu, 3600);
    EXPECT_EQ(bad.connectMode, 0);
    EXPECT_EQ(bad.portIndex, 0);
    EXPECT_EQ(bad.speedIndex, 0);
    EXPECT_EQ(bad.timeout, 1);
}

TEST_F(DocumentTest, InstallingAUnitTellsTheViewsAndMarksTheDocument)
{
    CMiraDoc doc(m_profile);
    doc.OnNewDocument();
    // viewsUpdated carries the update hint as its first argument.
    QSignalSpy hints(&doc, &CMiraDoc::viewsUpdated);
    EXPECT_FALSE(doc.HasUnit());
    // Memory names work without a unit and are one-based: index 4 gives "Memory 5".
    EXPECT_EQ(doc.GetMemoryName(4), QStringLiteral("Memory 5"));
    ASSERT_TRUE(doc.InstallUnit(new CDeviceMan));
    EXPECT_TRUE(doc.HasUnit());
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(hints.count(), 1);
    EXPECT_EQ(hints.at(0).at(0).toInt(), static_cast<int>(UM_UNITADDED));
    EXPECT_FALSE(doc.InstallUnit(new CDeviceMan)) << "one unit slot";
    // A new document drops the unit and clears the modified flag.
    doc.OnNewDocument();
    EXPECT_FALSE(doc.HasUnit());
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocumentTest, ADefaultUnitIsCreatedOnceAndSurvivesTheFile)
{
    CMiraDoc doc(m_profile);
    doc.OnNewDocument();
    // CreateUnit accepts only ID 1 and, with the flag FALSE, creates nothing; it also refuses once
    // the slot holds a unit.
    EXPECT_EQ(doc.CreateUnit(2, TRUE), nullptr) << "the document holds unit ID 1 only";
    EXPECT_EQ(doc.CreateUnit(1, FALSE), nullptr) << "no configuration sheet without a window to show it";
    CDev0853* unit = doc.CreateUnit(1, TRUE);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(doc.CreateUnit(1, TRUE), nullptr);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(unit->GetInputCount(), 12);
    EXPECT_EQ(unit->GetOutputCount(), 8);
    EXPECT_EQ(doc.GetMemoryName(0), QStringLiteral("Memory 1"));
    EXPECT_EQ(doc.GetMemoryName(15), QStringLiteral("Memory 16"));
    // The default unit starts memory 9 equal to memory 0 at record 100.
    EXPECT_EQ(unit->GetDataMan().MemoryRecord(9, 100).value, unit->GetDataMan().MemoryRecord(0, 100).value);

    QByteArray bytes;
    ASSERT_EQ(doc.SaveToBytes(bytes), CMiraDoc::FileResult::Ok);
    // The concrete class name is written into the stream, and the reload below comes back as that
    // same type.
    EXPECT_GE(bytes.indexOf("CDev0853"), 0);
    CMiraDoc loaded(m_profile);
    loaded.OnNewDocument();
    ASSERT_EQ(loaded.LoadFromBytes(bytes), CMiraDoc::FileResult::Ok);
    auto* again = dynamic_cast<CDev0853*>(loaded.GetUnit());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetInputCount(), 12);
    EXPECT_EQ(loaded.GetMemoryName(4), QStringLiteral("Memory 5"));

    // DeleteUnit reports true only when a unit was there to remove.
    EXPECT_TRUE(doc.DeleteUnit());
    EXPECT_FALSE(doc.HasUnit());
    EXPECT_FALSE(doc.DeleteUnit());
}

class AppDocumentTest : public DocumentTest
{
protected:
    // Turns the splash off and routes reported text into m_messages, so tests can count and
    // compare messages instead of seeing message boxes.
    std::unique_ptr<CMiraApp> StartApp(const QStringList& arguments)
    {
        auto app = std::make_unique<CMiraApp>();
        app->SetSplashEnabled(false);
        app->SetMessageSink([this](const QString& text) { m_messages.push_back(text); });
        EXPECT_TRUE(app->InitInstance(arguments));
        return app;
    }

    std::vector<QString> m_messages;
};

TEST_F(AppDocumentTest, CommandLineOpensTheDocumentAndRemembersIt)
{
    const QString path = TempPath(QStringLiteral("from command line.q5t"));
    ASSERT_TRUE(WriteAll(path, ValidFile(4)));
    // The only argument is a document path, which start-up opens.
    auto app = StartApp({path});
    EXPECT_TRUE(m_messages.empty());
    EXPECT_TRUE(app->Document()->HasUnit());
    // The main window title is the file name followed by the application name.
    EXPECT_EQ(app->MainFrame()->windowTitle(), QStringLiteral("from command line.q5t - Q530 Control Software"));
    EXPECT_EQ(app->RecentFiles().Path(0), QFileInfo(path).absoluteFilePath());
    // A successful start runs the heartbeat; the failing start below must not.
    EXPECT_TRUE(app->IsHeartbeatRunning());
    app->ExitInstance();

    // The recent list survives the restart.
    auto again = StartApp({});
    // A second start reads back the recent list written by the first one's ExitInstance.
    EXPECT_EQ(again->RecentFiles().Path(0), QFileInfo(path).absoluteFilePath());
    again->ExitInstance();
}

TEST_F(AppDocumentTest, ACorruptFileIsReportedAndTheOpenDocumentStays)
{
    auto app = StartApp({});
    CMiraDoc* doc = app->Document();
    ASSERT_TRUE(doc->InstallUnit(new CDeviceMan));
    const QString path = TempPath(QStringLiteral("broken.q5t"));
    // The content begins with nearly the right magic, so the failure is reported as an unexpected
    // format.
    ASSERT_TRUE(WriteAll(path, QByteArray("Q-530DoX and then nothing useful")));
    EXPECT_EQ(app->OpenDocumentFile(path), nullptr);
    ASSERT_EQ(m_messages.size(), 1u);
    // The short message is used when the file was chosen through the program, unlike the
    // command-line message that names the file.
    EXPECT_EQ(m_messages[0], QStringLiteral("Unexpected file format."));
    EXPECT_TRUE(doc->HasUnit());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetTitle(), QStringLiteral("Untitled"));
    // A failed open adds nothing to the recent files.
    EXPECT_EQ(app->RecentFiles().Count(), 0);

    // A saved document goes to the top of the recent files.
    const QString saved = TempPath(QStringLiteral("saved.q5t"));
    // Save As both records the file at the top of the recent list and clears the modified flag.
    ASSERT_TRUE(app->SaveDocumentAs(saved));
    EXPECT_EQ(app->RecentFiles().Path(0), QFileInfo(saved).absoluteFilePath());
    EXPECT_FALSE(doc->IsModified());
    app->ExitInstance();
}

TEST_F(AppDocumentTest, ARelativePathOnTheCommandLineNamesAFileOfTheStartingFolder)
{
    const QString started = QDir::currentPath();
    // The file is written by a relative name inside the temporary folder, which is the current
    // folder at start.
    QDir::setCurrent(m_dir.path());
    ASSERT_TRUE(WriteAll(QStringLiteral("relative.q5t"), ValidFile(6)));
    // Start-up moves to the folder the settings name.
    CProfile folders(QString::fromLatin1(CProfile::kOrganisation), QStringLiteral("Mira"));
    QDir(m_dir.path()).mkpath(QStringLiteral("elsewhere"));
    // The stored Current folder points elsewhere, so start-up changes folder before opening. The
    // relative name must still resolve against the folder the program started in.
    folders.WriteProfileString(QStringLiteral("Directory"), QStringLiteral("Current"), TempPath(QStringLiteral("elsewhere")));
    folders.Sync();
    auto app = StartApp({QStringLiteral("relative.q5t")});
    // Restored right after start, since start-up changed the current folder.
    QDir::setCurrent(started);
    EXPECT_TRUE(m_messages.empty());
    EXPECT_TRUE(app->Document()->HasUnit());
    EXPECT_EQ(app->Document()->GetPathName(), QFileInfo(TempPath(QStringLiteral("relative.q5t"))).absoluteFilePath());
    app->ExitInstance();
}

TEST_F(AppDocumentTest, ABadFileOnTheCommandLineIsReportedAndEndsTheStart)
{
    const QString path = TempPath(QStringLiteral("bad.q5t"));
    ASSERT_TRUE(WriteAll(path, QByteArray("not a document")));
    // Starts true so only the sink can clear it; the sink records whether the main window was
    // visible when the message arrived.
    bool windowShown = true;
    auto app = std::make_unique<CMiraApp>();
    app->SetSplashEnabled(false);
    app->SetMessageSink([&](const QString& text) {
        m_messages.push_back(text);
        windowShown = CMiraApp::Instance()->MainFrame() && CMiraApp::Instance()->MainFrame()->isVisible();
    });
    EXPECT_FALSE(app->InitInstance({path}));
    ASSERT_EQ(m_messages.size(), 1u);
    // Nobody chose the file in a window: the message names it.
    EXPECT_EQ(m_messages[0], QStringLiteral("The file %1 has an unexpected format.").arg(QDir::toNativeSeparators(path)));
    EXPECT_FALSE(windowShown);
    EXPECT_FALSE(app->IsHeartbeatRunning());
}

TEST_F(AppDocumentTest, FileOpenStartsInTheFolderUsedLast)
{
    QDir(m_dir.path()).mkpath(QStringLiteral("first"));
    QDir(m_dir.path()).mkpath(QStringLiteral("second"));
    const QString first = QFileInfo(TempPath(QStringLiteral("first"))).absoluteFilePath();
    const QString second = QFileInfo(TempPath(QStringLiteral("second"))).absoluteFilePath();
    const QString file = second + QStringLiteral("/setup.q5t");
    ASSERT_TRUE(WriteAll(file, ValidFile(8)));
    {
        CProfile folders(QString::fromLatin1(CProfile::kOrganisation), QStringLiteral("Mira"));
        // Written and synced in a block of its own so the application reads this value when it
        // starts.
        folders.WriteProfileString(QStringLiteral("Directory"), QStringLiteral("Current"), first);
        folders.Sync();
    }
    const QString started = QDir::currentPath();
    auto app = StartApp({});
    // The user opens the file dialog, looks where it starts, and picks a file (or cancels).
    auto openWith = [&](const QString& pick) {
        QString startedIn;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            startedIn = dialog->directory().absolutePath();
            if (pick.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(pick);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        app->OnFileOpen();
        return startedIn;
    };
    EXPECT_EQ(openWith(file), first);
    EXPECT_TRUE(app->Document()->HasUnit());
    // After picking a file in second, the next dialog starts there.
    EXPECT_EQ(openWith(QString()), second);
    // The folder settings are kept at exit (and when a folder of their own changes), not after
    // every file dialog.
    const auto stored = [] {
        return CProfile(QString::fromLatin1(CProfile::kOrganisation), QStringLiteral("Mira"))
            .GetProfileString(QStringLiteral("Directory"), QStringLiteral("Current"));
    };
    // Still first: the dialog did not store the folder setting.
    EXPECT_EQ(stored(), first);
    app->ExitInstance();
    // ExitInstance writes the last folder used.
    EXPECT_EQ(stored(), second);
    app.reset();
    auto again = StartApp({});
    // The next start moves the current folder to the stored one.
    EXPECT_EQ(QDir::currentPath(), second);
    again->ExitInstance();
    // Restores the folder the test started in, which start-up changed.
    QDir::setCurrent(started);
}

// The file dialogs name the document type as the program always has, "Q530 Files(*.q5t)", and
// both offer every file besides, under the desktop's own titles.
TEST_F(AppDocumentTest, FileDialogsOfferTheDocumentTypeByItsOwnNameAndEveryFile)
{
    auto app = StartApp({});
    struct Seen
    {
        QString title;
        QStringList filters;
    };
    // Opens a dialog through openDialog, captures its title and name filters from a zero-delay
    // timer inside the modal loop, then cancels it.
    auto seenIn = [&](const std::function<void()>& openDialog) {
        Seen seen;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = {dialog->windowTitle(), dialog->nameFilters()};
            dialog->reject();
        });
        openDialog();
        return seen;
    };
    const QStringList expected = {QStringLiteral("Q530 Files(*.q5t)"), QStringLiteral("All Files (*)")};
    const struct
    {
        const char* title;
        std::function<void()> open;
    } cases[] = {
        {"Open", [&] { app->OnFileOpen(); }},
        {"Save As", [&] { app->OnFileSaveAs(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const Seen seen = seenIn(c.open);
        EXPECT_EQ(seen.title.toStdString(), c.title);
        // Filters are joined into one string so that a mismatch prints both lists readably.
        EXPECT_EQ(seen.filters.join(QStringLiteral(" | ")).toStdString(), expected.join(QStringLiteral(" | ")).toStdString());
    }
    app->ExitInstance();
}

// A name typed under "All Files" without an extension is still saved as a document file.
TEST_F(AppDocumentTest, SaveAsUnderEveryFileGivesANameWithoutExtensionTheDocumentsOwn)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString started = QDir::currentPath();
    auto app = StartApp({});
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // With All Files chosen, nothing in the filter supplies an extension.
        dialog->selectNameFilter(QStringLiteral("All Files (*)"));
        EXPECT_EQ(dialog->selectedNameFilter().toStdString(), "All Files (*)");
        dialog->selectFile(folder.filePath(QStringLiteral("plain")));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    app->OnFileSaveAs();
    // The bare name "plain" must be saved as plain.q5t and never as a file without extension.
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("plain.q5t"))));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("plain"))));
    app->ExitInstance();
    QDir::setCurrent(started); // the dialog's folder became the current one
}

// A name typed without its extension over a document of that name asks before replacing it, as
// the full name does; No leaves the file as it was.
TEST_F(AppDocumentTest, SaveAsOverAnExistingDocumentAsksAlsoForANameWithoutExtension)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString started = QDir::currentPath();
    const QString existing = folder.filePath(QStringLiteral("show.q5t"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The existing file is not a document, so any overwrite would show in its bytes.
        file.write("the user's show");
    }
    auto app = StartApp({});
    QString asked;
    int step = 0;
    QTimer user;
    // Polled every 5 ms, this plays the user step by step. Step 0 accepts the name "show" through
    // a queued call, so the accept runs after this slot returns. Step 1 answers No to the
    // question, or moves to step 3 if no modal widget remains because the dialog closed without
    // asking. Step 2 cancels the file dialog still open after No.
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (step == 0) {
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                dialog->selectFile(folder.filePath(QStringLiteral("show")));
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
                step = 1;
            }
        } else if (step == 1) {
            if (auto* question = qobject_cast<QMessageBox*>(modal)) {
                asked = question->text();
                question->button(QMessageBox::No)->click();
                step = 2;
            } else if (!modal) {
                step = 3; // the dialog closed without asking
            }
        } else if (step == 2) {
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                dialog->reject();
                step = 3;
            }
        }
    });
    user.start(5);
    app->OnFileSaveAs();
    user.stop();
    // The question must name the full file name that the typed name maps to.
    EXPECT_TRUE(asked.contains(QStringLiteral("show.q5t"))) << asked.toStdString();
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Answering No leaves the file's contents exactly as written above.
    EXPECT_EQ(file.readAll(), QByteArray("the user's show"));
    app->ExitInstance();
    QDir::setCurrent(started);
}

} // namespace
