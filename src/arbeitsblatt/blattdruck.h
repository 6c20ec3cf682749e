#pragma once

// A worksheet on A4 portrait paper: per version the sheet (a header with the
// title and lines for name, class and date, the numbered exercises, each
// with its coordinate system on 5 mm squared paper) and then its key. Drawn
// with QPainter straight onto the paper device (PDF or printer), so lines,
// text and grids are vectors at the device's resolution. The layout is in
// millimetres; an exercise is never split across pages.

#include "arbeitsblatt.h"

#include <QByteArray>
#include <QFont>
#include <QPointF>
#include <QRectF>

#include <vector>

class QPagedPaintDevice;
class QPainter;

inline constexpr double blattBreite = 210;   // A4, mm
inline constexpr double blattHoehe = 297;
inline constexpr double randLinks = 25;      // room for punching
inline constexpr double randRechts = 15;
inline constexpr double randOben = 15;
inline constexpr double randUnten = 20;
inline constexpr double kaestchen = 5;       // squared paper
inline constexpr int kaestchenJeTeilung = 2;
inline constexpr double bildEinzug = 8;      // exercises stand right of their number
inline constexpr int pdfAufloesung = 1200;   // dots per inch of the PDF's coordinates

// One block on a page, its top y in mm.
struct Blattteil {
    enum Art { Kopf, Aufgabe, Schluesselkopf, Schluessel };
    Art art = Kopf;
    int aufgabe = 0;   // index into the version's exercises
    double y = 0;
    double hoehe = 0;
};

struct Blattseite {
    int version = 0;
    bool schluessel = false;
    int nummer = 0;    // page of this version's sheet or key, from 1
    std::vector<Blattteil> teile;
};

class Blattdruck {
public:
    Blattdruck(Blatteinstellung einstellung, std::vector<Blattversion> versionen);

    // The pages as the device's fonts measure them.
    std::vector<Blattseite> seiten(QPagedPaintDevice& geraet) const;
    // Paints every page; false when the device cannot be painted on.
    bool drucke(QPagedPaintDevice& geraet) const;

    // Where the picture of an exercise (or of its key) stands on its page, mm.
    QRectF bildRechteck(const Blattseite& seite, const Blattteil& teil) const;
    // A point of the picture's coordinates on paper, mm, for a picture at rechteck.
    static QPointF aufPapier(const Blattbild& bild, const QRectF& rechteck, double x, double y);
    static double mmJePixel(const Blattbild& bild) { return kaestchen * kaestchenJeTeilung / bild.xabstand; }
    // The part of the screen picture that paper shows, in its pixels: the
    // whole squares around the origin that lie inside it.
    static QRectF ausschnitt(const Blattbild& bild);

    const std::vector<Blattversion>& versionen() const { return vs; }

private:
    struct Masse;
    double hoehe(const Masse& m, const Blattteil& t, int version) const;
    void maleTeil(QPainter& p, const Masse& m, const Blattseite& s, const Blattteil& t) const;
    void maleBild(QPainter& p, const Masse& m, const Blattbild& b, const QRectF& r) const;
    double maleLoesungsweg(QPainter& p, const Masse& m, const std::vector<Loesungszeile>& weg, double x,
                           double y) const;

    Blatteinstellung e;
    std::vector<Blattversion> vs;
};

// The worksheet of the settings as a PDF: the same bytes for the same
// settings (its dates and ids are fixed). Empty when there is no worksheet.
QByteArray arbeitsblattPdf(const Blatteinstellung& e);
// The same for versions made elsewhere (a class's key).
QByteArray blattPdf(const Blatteinstellung& e, std::vector<Blattversion> versionen);
