#include "bewertung.h"

// Not built yet: every answer is left open with an empty hint.
Urteil textbewertung(const std::string&, const std::string&, bool) { return {}; }
Urteil zahlbewertung(const std::string&, const std::string&, bool) { return {}; }
Urteil zeichenbewertung(const std::string&, const std::string&) { return {}; }
void richtigeGeradeZeichnen(Tksys&, const std::string&) {}
