/*
 * Forwards each of the four write operations unchanged to the same-named operation of the
 * referenced Loesungsblatt.
 */
#include "blattausgabe.h"

#include "loesungsblatt.h"

void Blattausgabeadapter::schreibe(const std::string& t) { blatt.schreibe(t); }
void Blattausgabeadapter::schreibeBruch(const std::string& t) { blatt.schreibeBruch(t); }
void Blattausgabeadapter::schreibeZeile(const std::string& t) { blatt.schreibeZeile(t); }
void Blattausgabeadapter::schreibeBruchzeile(const std::string& t) { blatt.schreibeBruchzeile(t); }
