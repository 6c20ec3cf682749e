#pragma once

// What the fuzz targets share: a check that stops the run with a message
// (libFuzzer keeps the input that made it stop), and the raw input as text.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#define PRUEFE(bedingung)                                                                  \
    do {                                                                                   \
        if (!(bedingung)) {                                                                \
            std::fprintf(stderr, "%s:%d: verletzt: %s\n", __FILE__, __LINE__, #bedingung); \
            std::abort();                                                                  \
        }                                                                                  \
    } while (false)

inline std::string alsText(const std::uint8_t* daten, std::size_t groesse)
{
    return std::string(reinterpret_cast<const char*>(daten), groesse);
}

// Whole numbers from the front of the input, 0 once it is used up.
class Zahlenleser {
public:
    Zahlenleser(const std::uint8_t* daten, std::size_t groesse) : daten(daten), rest(groesse) {}

    int naechste()
    {
        unsigned char b[sizeof(int)] = {};
        const std::size_t n = rest < sizeof b ? rest : sizeof b;
        // an empty input may come as a null pointer, which memcpy must not see
        if (n > 0)
            std::memcpy(b, daten, n);
        daten += n;
        rest -= n;
        int z;
        std::memcpy(&z, b, sizeof z);
        return z;
    }

private:
    const std::uint8_t* daten;
    std::size_t rest;
};

// Written into the out-parameters before a read: a failed read must leave
// it there, bit for bit.
constexpr double marke = -123456.78125;

inline bool unberuehrt(double x)
{
    return std::memcmp(&x, &marke, sizeof x) == 0;
}
