// Reading answers runs on every "OK": time per call, and heap allocations
// per call (counted by the replaced operator new below, printed per row).

#include "terms.h"

#include <QtTest>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace {
// Counts every call of the replaced global operator new in the process, not only those from the
// code under test; relaxed order suffices because only the total is read.
std::atomic<long> anforderungen{0};
}

// Every non-array new in the program goes through here; a request of 0 bytes asks malloc for 1, so
// a null pointer from malloc always means failure and becomes std::bad_alloc.
void* operator new(std::size_t groesse)
{
    anforderungen.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(groesse ? groesse : 1))
        return p;
    throw std::bad_alloc();
}
// Both deletes hand memory back to free, matching the malloc in operator new.
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {
// Copies by the array's size, not up to the first zero byte, so every byte of the row's text
// reaches the reader.
std::string s(const QByteArray& b)
{
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

// QBENCHMARK runs a row several times; report each row once.
template <class F>
void allokationenMelden(F&& aufruf)
{
    // Static, so it outlives the repeated runs of one row and all rows of the binary.
    static QSet<QByteArray> gemeldet;
    const QByteArray zeile = QTest::currentDataTag();
    if (gemeldet.contains(zeile))
        return;
    gemeldet.insert(zeile);
    // The count is taken over 100 calls outside QBENCHMARK, so the benchmark's own bookkeeping is
    // not counted; e.g. 250 allocations over 100 calls prints 2.50.
    const long vorher = anforderungen.load();
    for (int k = 0; k < 100; ++k)
        aufruf();
    qInfo("heap allocations per call: %.2f", (anforderungen.load() - vorher) / 100.0);
}
} // namespace

class BenchTerms : public QObject {
    Q_OBJECT

private slots:
    void gleichungLesen_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("lesbar");
        QTest::newRow("typisch y = -5/2x+2") << QByteArray("y = -5/2x+2") << true;
        QTest::newRow("typisch y=2,5x+2") << QByteArray("y=2,5x+2") << true;
        QTest::newRow("typisch x = -5") << QByteArray("x = -5") << true;
        QTest::newRow("Lösung y = -1/-1x+250") << QByteArray("y = -1/-1x+250") << true;
        QTest::newRow("unlesbar y=3+2x") << QByteArray("y=3+2x") << false;
        QTest::newRow("lang 200 Zeichen")
            << QByteArray("y = ") + QByteArray(90, ' ') + "-12345,678/98765x" + QByteArray(90, ' ') + "+1/3" << true;
        QTest::newRow("lang 100000 Ziffern") << "y=0," + QByteArray(100000, '3') + "x+1" << true;
        QTest::newRow("lang 100000 Blanks") << QByteArray(100000, ' ') << false;
    }
    void gleichungLesen()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, lesbar);
        const std::string t = s(text);
        double a = 0, b = 0, c = 0;
        bool ok = false;
        // Runs before QBENCHMARK, and only on the first pass of each row.
        allokationenMelden([&] { ok = ::gleichungLesen(t, a, b, c); });
        QBENCHMARK {
            ok = ::gleichungLesen(t, a, b, c);
        }
        QCOMPARE(ok, lesbar);
    }

    void zahlwert_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("lesbar");
        QTest::newRow("typisch 12") << QByteArray("12") << true;
        QTest::newRow("typisch -3/4") << QByteArray("-3/4") << true;
        QTest::newRow("typisch 2,5") << QByteArray("2,5") << true;
        QTest::newRow("typisch -0,75") << QByteArray("-0,75") << true;
        QTest::newRow("unlesbar 5,") << QByteArray("5,") << false;
        QTest::newRow("lang 40 Stellen") << QByteArray("3,1415926535897932384626433832795028841971") << true;
        QTest::newRow("lang 100000 Stellen mit Komma") << "0," + QByteArray(100000, '7') << true;
        QTest::newRow("lang 100000 Einsen") << QByteArray(100000, '1') << false;
    }
    void zahlwert()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, lesbar);
        const std::string t = s(text);
        double x = 0;
        bool ok = false;
        allokationenMelden([&] { ok = ::zahlwert(t, x); });
        QBENCHMARK {
            ok = ::zahlwert(t, x);
        }
        QCOMPARE(ok, lesbar);
    }
};

// No QApplication is made: the readers run on plain std::string without an event loop.
QTEST_APPLESS_MAIN(BenchTerms)
#include "bench_terms.moc"
