// Speed of the real sound sink: the first request of every sound, a missing
// music file and a beep (effects and media player made, the audio back end
// started), then the same requests again. Target: at most 500 ms for the
// first round, 20 ms for the next; nothing waits for the audio device.

#include "foundations/seams.h"
#include "foundations/sounds.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

namespace {

double round()
{
    QElapsedTimer timer;
    timer.start();
    for (const QString &name : Sons::names())
        seams::soundSink().playSound(name);
    seams::soundSink().playSound(QStringLiteral("Nothing"));
    seams::soundSink().playMusic(QStringLiteral("/nonexistent/intro.mp3"));
    seams::soundSink().beep();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Sons::InstallDefaultSink();
    seams::setSoundSink(nullptr);
    const double first = round();
    double again = 0;
    for (int i = 0; i < 5; ++i)
        again = std::max(again, round());
    std::printf("sounds: first requests %.1f ms (target <= 500), later rounds %.1f ms at most (target <= 20)\n",
                first, again);
    // The platform starts (and, without a device, fails) quietly.
    QTimer::singleShot(100, &app, &QCoreApplication::quit);
    app.exec();
    return 0;
}
