// How the program keeps the memory it frees and gives it back: after
// memoryuse::keepFreedMemory(), blocks below 32 MB come from the heap and
// what is freed stays in place for the next use; memoryuse::giveBackFreedMemory()
// hands it back to the system.

#include "foundations/memoryuse.h"

#include <QtTest>

#include <QFile>

#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <unistd.h>

namespace {

// The resident memory of the process, in bytes.
qint64 residentBytes()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> words = f.readAll().split(' ');
    return words.size() > 1 ? words[1].toLongLong() * ::sysconf(_SC_PAGESIZE) : -1;
}

constexpr size_t kMB = size_t(1) << 20;

} // namespace

class TstMemoryUse : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
#if !defined(__GLIBC__)
        QSKIP("the allocator's settings are those of the GNU C library");
#endif
        memoryuse::keepFreedMemory();
    }

    // A block of 16 MB, a reader's or a writer's buffer, is taken from the
    // heap rather than mapped on its own (which would be unmapped when freed
    // and faulted in afresh on the next use).
    void largeBlocksComeFromTheHeap()
    {
#if defined(__GLIBC__)
        const int mappedBefore = int(mallinfo2().hblks);
        void *block = std::malloc(16 * kMB);
        QVERIFY(block);
        const int mappedWith = int(mallinfo2().hblks);
        std::free(block);
        QCOMPARE(mappedWith, mappedBefore);
#endif
    }

    // Memory freed stays resident, ready for the next use, until it is
    // given back.
    void freedMemoryIsKeptUntilGivenBack()
    {
        constexpr int kBlocks = 64;
        std::vector<char *> blocks;
        for (int i = 0; i < kBlocks; ++i) {
            auto *p = static_cast<char *>(std::malloc(kMB));
            QVERIFY(p);
            std::memset(p, 1, kMB);   // resident
            blocks.push_back(p);
        }
        const qint64 used = residentBytes();
        for (char *p : blocks)
            std::free(p);
        const qint64 freed = residentBytes();
        QVERIFY2(freed > used - qint64(8 * kMB),
                 qPrintable(QStringLiteral("%1 MB resident before the free, %2 MB after")
                                .arg(used / qint64(kMB))
                                .arg(freed / qint64(kMB))));
        memoryuse::giveBackFreedMemory();
        const qint64 givenBack = residentBytes();
        QVERIFY2(givenBack < freed - qint64(48 * kMB),
                 qPrintable(QStringLiteral("%1 MB resident before giving back, %2 MB after")
                                .arg(freed / qint64(kMB))
                                .arg(givenBack / qint64(kMB))));
    }
};

QTEST_GUILESS_MAIN(TstMemoryUse)
#include "tst_memoryuse.moc"
