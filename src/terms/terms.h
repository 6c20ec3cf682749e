#pragma once

// Fractions, the texts of numbers, points and equations, and the reading of
// typed answers. Plain C++ on UTF-8 std::string and double: no Qt here.

#include <string>

class Zufallsquelle;

// Whole numbers
int zufallZahl(Zufallsquelle& zufall, int a);   // uniform in -a .. a
int ggT(int a, int b);                           // a, b > 0
void kuerze(int& z, int& n);                     // signs stay where they are

// Texts
std::string bruchtext(int z, int n);
std::string gleichungstext(int b, int z, int n, int c);
std::string punkttext(int x, int y);
std::string klammer(const std::string& s);         // "" stays ""
std::string vorzeichenterm(const std::string& s);  // "" gives " + "
// A number after ":" or "·": a fraction, like a negative number, goes in
// parentheses, or "4 : 2/3" reads left to right as (4 : 2) / 3.
std::string faktortext(const std::string& s);

// Reading answers. The readers return false for anything they cannot read;
// the out-parameters are only meaningful after true (and left alone after
// false). Numbers are read the same under every locale. A number too large
// for a double (1e400, or 1e300/1e-300) is unreadable; one too small for it
// reads as 0.
std::string ohneLeerzeichen(const std::string& s);
bool istLeer(const std::string& s);
bool dezimalwert(const std::string& s, double& x);
bool zahlwert(const std::string& s, double& x);
bool gleichungLesen(const std::string& s, double& a, double& b, double& c);
bool ungefaehrGleich(double a, double b);
