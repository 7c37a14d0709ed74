// The fourteen named sounds and the pictures: present among the resources,
// played by name through the sound sink, and the real sink never blocks.

#include "foundations/erreurs.h"
#include "foundations/pictures.h"
#include "foundations/seams.h"
#include "foundations/sounds.h"

#include <QAbstractEventDispatcher>
#include <QFile>
#include <QtEndian>
#include <QtTest>

// Each test runs with a fresh recording sink installed in place of the real one. Sounds are
// checked by the names the sink records.
class TstSounds : public QObject {
    Q_OBJECT

private slots:
    // Every seam is reset before the sink is cleared and installed. cleanup resets all seams
    // again, which removes the pointer to m_sink as well.
    void init();
    void cleanup() { seams::resetAll(); }

    void everySoundIsAShortWavResource_data();
    void everySoundIsAShortWavResource();
    void joueSonMatchesWholeNamesWithoutCase_data();
    void joueSonMatchesWholeNamesWithoutCase();
    void popupOrderAndCanonicalNames();
    void picturesArePresentAndFit_data();
    void picturesArePresentAndFit();
    void realSinkNeverBlocks();

private:
    // Records sound names, music paths and the number of beeps instead of playing them.
    seams::RecordingSoundSink m_sink;
};

void TstSounds::init()
{
    seams::resetAll();
    m_sink.clear();
    seams::setSoundSink(&m_sink);
}

using Accessor = const Sons::Son *(*)();
// Registered so that an accessor function pointer can be used as a data column.
Q_DECLARE_METATYPE(Accessor)

void TstSounds::everySoundIsAShortWavResource_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Accessor>("accessor");
    QTest::newRow("Basso") << "Basso" << &Sons::Basso;
    QTest::newRow("Blow") << "Blow" << &Sons::Blow;
    QTest::newRow("Bottle") << "Bottle" << &Sons::Bottle;
    QTest::newRow("Frog") << "Frog" << &Sons::Frog;
    QTest::newRow("Funk") << "Funk" << &Sons::Funk;
    QTest::newRow("Glass") << "Glass" << &Sons::Glass;
    QTest::newRow("Hero") << "Hero" << &Sons::Hero;
    QTest::newRow("Morse") << "Morse" << &Sons::Morse;
    QTest::newRow("Ping") << "Ping" << &Sons::Ping;
    QTest::newRow("Pop") << "Pop" << &Sons::Pop;
    QTest::newRow("Purr") << "Purr" << &Sons::Purr;
    QTest::newRow("Sosumi") << "Sosumi" << &Sons::Sosumi;
    QTest::newRow("Submarine") << "Submarine" << &Sons::Submarine;
    QTest::newRow("Tink") << "Tink" << &Sons::Tink;
}

void TstSounds::everySoundIsAShortWavResource()
{
    QFETCH(QString, name);
    QFETCH(Accessor, accessor);

    // Each accessor returns the sound's single object. The second call must return the same
    // pointer, and a search with the name in upper case must find it too.
    const Sons::Son *son = accessor();
    QVERIFY(son);
    QCOMPARE(son->name(), name);
    QCOMPARE(son->resourcePath(), QStringLiteral(":/sounds/") + name + QStringLiteral(".wav"));
    QCOMPARE(accessor(), son);                 // one resource per name
    QCOMPARE(Sons::find(name.toUpper()), son);

    QFile file(son->resourcePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray wav = file.readAll();
    // Reads the standard 44-byte header. Offset 20 holds the format, 22 the channel count, 24 the
    // sample rate and 34 the bits per sample.
    QVERIFY(wav.size() > 44);
    QCOMPARE(wav.left(4), QByteArray("RIFF"));
    QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(wav.constData() + at); };
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(wav.constData() + at); };
    QCOMPARE(u16(20), quint16(1));             // PCM
    QCOMPARE(u16(22), quint16(1));             // mono
    QCOMPARE(u32(24), quint32(22050));
    QCOMPARE(u16(34), quint16(16));
    // Assumes the samples start right after the 44-byte header. At 16-bit mono, 22050 Hz makes
    // 44100 bytes a second, so 11,025 data bytes make 0.25 s.
    const double seconds = double(wav.size() - 44) / (22050 * 2);
    QVERIFY2(seconds > 0.05 && seconds < 0.6, qPrintable(QString::number(seconds)));

    // Played through the sink, by its own name.
    son->Play();
    // Asked by the lower-case name, it still records the sound's own name.
    Erreurs::JoueSon(name.toLower());
    QCOMPARE(m_sink.sounds, (QStringList{name, name}));
}

void TstSounds::joueSonMatchesWholeNamesWithoutCase_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QStringList>("heard");
    QTest::newRow("exact") << "Basso" << QStringList{"Basso"};
    QTest::newRow("lower") << "basso" << QStringList{"Basso"};
    QTest::newRow("upper") << "BASSO" << QStringList{"Basso"};
    QTest::newRow("mixed") << "sUbMaRiNe" << QStringList{"Submarine"};
    // Silence, empty and null all play nothing.
    QTest::newRow("silence") << "---" << QStringList();
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("null") << QString() << QStringList();
    QTest::newRow("blank before") << " Basso" << QStringList();
    QTest::newRow("blank after") << "Basso " << QStringList();
    QTest::newRow("prefix") << "Bas" << QStringList();
    QTest::newRow("longer") << "Bassoon" << QStringList();
    // Only a whole sound name matches, ignoring case. A file name or a path plays neither a sound
    // nor music, and makes no beep.
    QTest::newRow("file name") << "Basso.wav" << QStringList();
    QTest::newRow("music path") << "/home/me/intro.mp3" << QStringList();
}

void TstSounds::joueSonMatchesWholeNamesWithoutCase()
{
    QFETCH(QString, slot);
    QFETCH(QStringList, heard);
    Erreurs::JoueSon(slot);
    QCOMPARE(m_sink.sounds, heard);
    QVERIFY(m_sink.music.isEmpty());
    QCOMPARE(m_sink.beeps, 0);
}

void TstSounds::popupOrderAndCanonicalNames()
{
    const QStringList names = Sons::names();
    // The order sounds appear in the popup menu.
    QCOMPARE(names, (QStringList{"Basso", "Blow", "Bottle", "Frog", "Funk", "Glass", "Hero", "Morse",
                                 "Ping", "Pop", "Purr", "Sosumi", "Submarine", "Tink"}));
    for (const QString &n : names) {
        // Any case maps back to the canonical spelling.
        QCOMPARE(Sons::canonicalName(n.toLower()), n);
        QVERIFY(Sons::find(n));
    }
    // The silence mark is not a sound: its canonical name is empty and find returns null.
    QVERIFY(Sons::canonicalName(QStringLiteral("---")).isEmpty());
    QVERIFY(!Sons::find(QStringLiteral("---")));
}

void TstSounds::picturesArePresentAndFit_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPixmap>("picture");
    QTest::addColumn<QSize>("fits");
    QTest::newRow("ZQVInfo2") << "ZQVInfo2" << Images::ZQVInfo2() << QSize(400, 300);
    QTest::newRow("poignee") << "poignee" << Images::poignee() << QSize(812, 10);
    QTest::newRow("FlecheGauche") << "FlecheGauche" << Images::FlecheGauche() << QSize(26, 19);
    QTest::newRow("FlecheDroite") << "FlecheDroite" << Images::FlecheDroite() << QSize(26, 19);
    QTest::newRow("Piggy_small") << "Piggy_small" << Images::Piggy_small() << QSize(55, 45);
    QTest::newRow("RepereDate") << "RepereDate" << Images::RepereDate() << QSize(130, 39);
}

void TstSounds::picturesArePresentAndFit()
{
    QFETCH(QString, name);
    QFETCH(QPixmap, picture);
    QFETCH(QSize, fits);
    QVERIFY2(!picture.isNull(), qPrintable(name));
    // The picture must fit within the given size; only poignee must match it exactly.
    QVERIFY(picture.width() <= fits.width() && picture.height() <= fits.height());
    QVERIFY(QFile::exists(Images::resourcePath(name)));
    // The splitter bar covers the widest bar that shows it.
    if (name == QLatin1String("poignee"))
        QCOMPARE(picture.size(), fits);
}

void TstSounds::realSinkNeverBlocks()
{
    // The production sink, with or without an audio device: asking for every
    // sound, an unknown one, a missing music file and a beep returns without
    // waiting for anything: no call runs an event loop of its own to wait
    // for the device, the file or the playing. (How long the calls take is
    // measured by bench_sounds.)
    Sons::InstallDefaultSink();
    // Removes the recording sink so the calls below reach the production sink set up by
    // InstallDefaultSink.
    seams::setSoundSink(nullptr);
    int waits = 0;
    // The dispatcher emits aboutToBlock each time an event loop is about to wait. A count of zero
    // means no call waited on anything.
    const QMetaObject::Connection counting = connect(QAbstractEventDispatcher::instance(),
                                                     &QAbstractEventDispatcher::aboutToBlock, this,
                                                     [&waits] { ++waits; });
    for (const QString &n : Sons::names())
        seams::soundSink().playSound(n);
    seams::soundSink().playSound(QStringLiteral("Ping"));   // again, same effect object
    seams::soundSink().playSound(QStringLiteral("Nothing"));
    seams::soundSink().playMusic(QStringLiteral("/nonexistent/intro.mp3"));
    seams::soundSink().playMusic(QString());
    seams::soundSink().beep();
    QCOMPARE(waits, 0);
    // Disconnected before qWait, which runs an event loop that would otherwise be counted.
    disconnect(counting);
    QTest::qWait(50);   // let the platform start (and fail) quietly
}

QTEST_MAIN(TstSounds)
#include "tst_sounds.moc"
