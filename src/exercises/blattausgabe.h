#pragma once

// What a generator needs of the solution sheet: the four write operations.
// The generators write through this, so a test can see exactly which text
// went through which operation; the program passes the real sheet.

#include <string>

class Loesungsblatt;

class Blattausgabe {
public:
    virtual ~Blattausgabe() = default;
    virtual void schreibe(const std::string& t) = 0;
    virtual void schreibeBruch(const std::string& t) = 0;
    virtual void schreibeZeile(const std::string& t) = 0;
    virtual void schreibeBruchzeile(const std::string& t) = 0;
};

// Passes every write on to the real sheet.
class Blattausgabeadapter final : public Blattausgabe {
public:
    explicit Blattausgabeadapter(Loesungsblatt& blatt) : blatt(blatt) {}
    void schreibe(const std::string& t) override;
    void schreibeBruch(const std::string& t) override;
    void schreibeZeile(const std::string& t) override;
    void schreibeBruchzeile(const std::string& t) override;

private:
    Loesungsblatt& blatt;
};
