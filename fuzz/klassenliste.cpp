// The class-list reader: any bytes are refused with a reason or read into
// bounded names free of control characters, and each name, typed back as a
// hand-in's name with its class, is found on a list of that entry.

#include "klassenliste.h"
#include "pruefen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    const Klassenlistenlesung l =
        klassenlisteLesen(QByteArray(reinterpret_cast<const char*>(daten), qsizetype(groesse)));
    PRUEFE(l.liste.has_value() == l.grund.isEmpty());
    if (!l.liste)
        return 0;
    const Klassenliste& liste = *l.liste;
    PRUEFE(!liste.namen.empty() && liste.namen.size() <= std::size_t(klassenlisteHoechstzeilen));
    int zeile = 0;
    std::vector<Abgabename> abgaben;
    for (const Listenname& n : liste.namen) {
        const QString a = n.anzeige();
        PRUEFE(!a.isEmpty() && a.size() <= namenHoechstlaenge && n.klasse.size() <= namenHoechstlaenge);
        for (const QChar c : a + n.klasse)
            PRUEFE(c.category() != QChar::Other_Control && c.category() != QChar::Other_Format);
        PRUEFE(n.zeile > zeile);
        zeile = n.zeile;
        abgaben.push_back({a, n.klasse});
    }

    // Whole list: the pairs agree from both sides.
    const Listenabgleich g = listeAbgleichen(liste, abgaben);
    PRUEFE(g.zuListe.size() == abgaben.size() && g.zuAbgabe.size() == liste.namen.size());
    for (std::size_t i = 0; i < g.zuAbgabe.size(); ++i)
        if (g.zuAbgabe[i] >= 0)
            PRUEFE(g.zuListe[std::size_t(g.zuAbgabe[i])] == int(i));
    // Each entry alone is found by its name as shown, and spaced out, and
    // as "Nachname, Vorname" where the surname holds no comma.
    for (std::size_t i = 0; i < liste.namen.size() && i < 200; ++i) {
        const Listenname& n = liste.namen[i];
        Klassenliste eine;
        eine.namen = {n};
        std::vector<Abgabename> getippt{abgaben[i]};
        getippt.push_back({QStringLiteral("  ") + n.anzeige().replace(u' ', QStringLiteral("   ")) + u' ', n.klasse});
        if (!n.vorname.isEmpty() && !n.nachname.contains(u','))
            getippt.push_back({n.nachname + QStringLiteral(",") + n.vorname, n.klasse});
        for (const Abgabename& a : getippt)
            PRUEFE(listeAbgleichen(eine, {a}).zuListe[0] == 0);
    }
    return 0;
}
