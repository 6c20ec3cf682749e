// "Arbeitsblatt erstellen…": the menu entry, the dialog's settings and what
// it refuses, and the PDF it saves.

#include "bedienung.h"
#include "blattdruck.h"
#include "tarbeitsblatt.h"

#include <QLabel>
#include <QMenuBar>
#include <QSpinBox>
#include <QTemporaryDir>

class TestAppArbeitsblatt : public QObject {
    Q_OBJECT
private slots:
    void menueOeffnetDialog();
    void zugaenglich();
    void speichertCodeBlatt();
    void verweigert_data();
    void verweigert();
};

// The entry sits in its own menu; the dialog's boxes are the selection
// dialog's, with their ticks and group headings.
void TestAppArbeitsblatt::menueOeffnetDialog()
{
    // Without zeige() the windows stay hidden, yet triggering the menu entry still opens the
    // dialog modally, so the lambda queued by imModalen runs inside that dialog's event loop.
    Programm p;
    QMenu* menue = nullptr;
    // The menu is found by its title, including the '&' mnemonic marker. A different title or
    // mnemonic leaves menue null and fails the check below.
    for (QAction* a : p.Form1->menuBar()->actions())
        if (a->text() == QStringLiteral("A&rbeitsblatt"))
            menue = a->menu();
    QVERIFY(menue);
    QCOMPARE(menue->actions().size(), 1);
    // Type 1 starts ticked and type 6 unticked, so flipping both shows that the dialog copies the
    // selection dialog's current ticks rather than the start ones.
    p.OKBottomDlg->typBox(6)->setChecked(true);
    p.OKBottomDlg->typBox(1)->setChecked(false);
    QStringList texte;
    // Zero-initialised, so an entry the lambda never reached reads false.
    std::array<bool, 10> an{};
    imModalen([&](QWidget* w) {
        auto* d = qobject_cast<TArbeitsblatt*>(w);
        QVERIFY(d);
        for (int t = 0; t < 10; ++t) {
            // d->typen is 0-based, while typBox counts from 1; hence the t - 1 in the final loop.
            texte << d->typen[std::size_t(t)]->text();
            an[std::size_t(t)] = d->typen[std::size_t(t)]->isChecked();
        }
        // reject() ends the modal loop so that trigger() returns.
        d->reject();
    });
    menue->actions()[0]->trigger();
    QCOMPARE(texte.size(), 10);
    QCOMPARE(texte[0], QStringLiteral("Gleichungen ablesen: bei gleich eingeteilten Achsen"));
    QCOMPARE(texte[5], QStringLiteral("Parallele durch einen Punkt"));
    for (int t = 1; t <= 10; ++t)
        QCOMPARE(an[std::size_t(t - 1)], p.OKBottomDlg->typBox(t)->isChecked());
}

void TestAppArbeitsblatt::zugaenglich()
{
    TOKBottomDlg auswahl;
    TArbeitsblatt d(auswahl);
    int felder = 0;
    for (QWidget* w : d.findChildren<QWidget*>()) {
        // Only input controls count. The line edit inside a spin box is skipped because the spin
        // box carries the name.
        const bool feld = w->inherits("QLineEdit") || w->inherits("QSpinBox") || w->inherits("QAbstractButton");
        // The line edit inside a spin box is a part of it, named by it.
        if (!feld || (w->parent() && w->parent()->inherits("QSpinBox")))
            continue;
        QVERIFY2(!w->accessibleName().isEmpty(), w->metaObject()->className());
        ++felder;
    }
    // Adding or removing a named control in the dialog changes this total.
    QCOMPARE(felder, 10 + 2 + 1 + 2 + 3);
    QCOMPARE(d.anzahl->accessibleName(), QStringLiteral("Anzahl der Aufgaben"));
    QCOMPARE(d.bt_pdf->accessibleName(), QString::fromUtf8("Als PDF speichern…"));
}

// An empty code field gets the new code, and the PDF is that code's sheet:
// saved again with the code it is the same file.
void TestAppArbeitsblatt::speichertCodeBlatt()
{
    QTemporaryDir ort;
    TOKBottomDlg auswahl;
    TArbeitsblatt d(auswahl);
    // A fixed seed makes the code the dialog writes into its empty field predictable.
    d.neueSaat = [] { return std::uint64_t(0x1234567); };
    d.anzahl->setValue(3);
    d.versionen->setValue(2);
    d.titel->setText(QStringLiteral("Test 7b"));
    QVERIFY(d.speichern(ort.filePath(QStringLiteral("a.pdf"))));
    // The code field now holds the code speichern generated, and reading it back must succeed.
    const Codelesung l = testcodeLesen(d.code->text().toStdString());
    QVERIFY(l.ok());
    QCOMPARE(l.code.saat, std::uint64_t(0x1234567));
    QVERIFY(l.code.eigeneZahlen);
    for (int t = 1; t <= 10; ++t)
        QCOMPARE(l.code.typen[std::size_t(t)], auswahl.typBox(t)->isChecked());

    // The sheet's settings are rebuilt from the code alone. The saved bytes must equal a fresh
    // arbeitsblattPdf, so for equal settings the output is byte for byte repeatable.
    Blatteinstellung e;
    e.code = l.code;
    e.anzahl = 3;
    e.versionen = 2;
    e.titel = "Test 7b";
    QFile a(ort.filePath(QStringLiteral("a.pdf")));
    QVERIFY(a.open(QIODevice::ReadOnly));
    QCOMPARE(a.readAll(), arbeitsblattPdf(e));

    // The code wins over the boxes.
    d.neueSaat = [] { return std::uint64_t(99); };
    for (QCheckBox* c : d.typen)
        c->setChecked(!c->isChecked());
    QVERIFY(d.speichern(ort.filePath(QStringLiteral("b.pdf"))));
    QFile b(ort.filePath(QStringLiteral("b.pdf")));
    QVERIFY(b.open(QIODevice::ReadOnly));
    // a was read to its end above, so it must be rewound before it is compared again.
    a.seek(0);
    QCOMPARE(b.readAll(), a.readAll());
    // After saving, the boxes show the code's types again: box 0 matches type 1 once more.
    QCOMPARE(d.typen[0]->isChecked(), auswahl.typBox(1)->isChecked());
}

void TestAppArbeitsblatt::verweigert_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("ohneTypen");
    QTest::addColumn<int>("versionen");
    QTest::addColumn<QString>("meldung");
    // A valid code with type 3 and seed 5 that the last row reuses.
    Testcode gleich;
    gleich.typen[3] = true;
    gleich.saat = 5;
    const QString gleichText = QString::fromStdString(testcodeSchreiben(gleich));
    QTest::newRow("kein Typ") << QString() << true << 1 << QString::fromUtf8("mindestens einen Aufgabentyp");
    // Swapping the first character between 'A' and 'B' yields a code that fails to read. The empty
    // expected message accepts any non-empty notice.
    QTest::newRow("Tippfehler") << QString(gleichText).replace(0, 1, gleichText[0] == u'A' ? u'B' : u'A')
                                << false << 1 << QString();
    // The same valid code is refused when two versions are asked for.
    QTest::newRow("gleiche Aufgaben, zwei Versionen") << gleichText << false << 2 << QString::fromUtf8("nur für eine Version");
}

void TestAppArbeitsblatt::verweigert()
{
    QFETCH(QString, code);
    QFETCH(bool, ohneTypen);
    QFETCH(int, versionen);
    QFETCH(QString, meldung);
    QTemporaryDir ort;
    TOKBottomDlg auswahl;
    TArbeitsblatt d(auswahl);
    if (ohneTypen)
        for (QCheckBox* c : d.typen)
            c->setChecked(false);
    d.code->setText(code);
    d.versionen->setValue(versionen);
    const QString pfad = ort.filePath(QStringLiteral("x.pdf"));
    // A refused save writes no file at all.
    QVERIFY(!d.speichern(pfad));
    QVERIFY(!QFile::exists(pfad));
    QVERIFY(!d.meldung->text().isEmpty());
    if (!meldung.isEmpty())
        QVERIFY2(d.meldung->text().contains(meldung), qPrintable(d.meldung->text()));
    if (!code.isEmpty())
        QCOMPARE(d.code->text(), code);   // a refused code stays to be mended
}

QTEST_MAIN(TestAppArbeitsblatt)
#include "test_app_arbeitsblatt.moc"
