// The hand-in reader: any bytes are refused with a reason or read into a
// hand-in that, written again, reads back to the same bytes and gives a file
// name that stays in its folder.

#include "abgabe.h"
#include "pruefen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    const Abgabelesung l = abgabeLesen(QByteArray(reinterpret_cast<const char*>(daten), qsizetype(groesse)));
    PRUEFE(l.abgabe.has_value() == l.grund.isEmpty());
    if (!l.abgabe)
        return 0;
    const QByteArray neu = abgabeText(*l.abgabe);
    const Abgabelesung wieder = abgabeLesen(neu);
    PRUEFE(wieder.abgabe.has_value());
    PRUEFE(abgabeText(*wieder.abgabe) == neu);
    const QString name = abgabeDateiname(l.abgabe->test);
    PRUEFE(!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')));
    PRUEFE(name.count(QLatin1Char('.')) == 1 && name.endsWith(QLatin1String(abgabeEndung)));
    return 0;
}
