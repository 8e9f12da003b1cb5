#include "pripady/Pripady.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace matice::Pripady {

// The table as the build embeds it, in pieces (a compiler takes string literals of a bounded
// length).
extern const std::string_view KusyTabulky[];
extern const std::size_t PocetKusovTabulky;

namespace {

// The JSON that the table is written in: objects, arrays, strings and null, nothing else.
class CitacJson {
public:
    explicit CitacJson(std::string_view json) : text(json) {}

    std::vector<Pripad> Tabulka() {
        std::vector<Pripad> pripady;
        Objekt([&](const std::string& kluc) {
            if (kluc != "pripady") return Preskoc();
            Pole([&] { pripady.push_back(JedenPripad()); });
        });
        Medzery();
        if (kde != text.size()) Chyba("text after the table");
        return pripady;
    }

private:
    Pripad JedenPripad() {
        Pripad pripad;
        Objekt([&](const std::string& kluc) {
            if (kluc == "nazov") {
                pripad.nazov = Retazec();
            } else if (kluc == "popis") {
                pripad.popis = Retazec();
            } else if (kluc == "otvoreny") {
                pripad.otvoreny = Retazec();
            } else if (kluc == "vstup") {
                if (Nasleduje('n')) {
                    Slovo("null");
                } else {
                    pripad.vstup = Retazec();
                }
            } else if (kluc == "zadania") {
                pripad.zadania = Retazec();
            } else {
                Preskoc();
            }
        });
        if (pripad.nazov.empty()) Chyba("a case without a name");
        return pripad;
    }

    template <class F>
    void Objekt(F&& clen) {
        Znak('{');
        if (Nasleduje('}')) return Znak('}');
        do {
            const std::string kluc = Retazec();
            Znak(':');
            clen(kluc);
        } while (Ciarka());
        Znak('}');
    }

    template <class F>
    void Pole(F&& prvok) {
        Znak('[');
        if (Nasleduje(']')) return Znak(']');
        do prvok();
        while (Ciarka());
        Znak(']');
    }

    // A value the table does not use: an object, an array, a string, or a number, true, false
    // or null, taken whole.
    void Preskoc() {
        if (Nasleduje('{')) return Objekt([&](const std::string&) { Preskoc(); });
        if (Nasleduje('[')) return Pole([&] { Preskoc(); });
        if (Nasleduje('"')) {
            Retazec();
            return;
        }
        const std::size_t od = kde;
        while (kde < text.size() &&
               std::string_view(",]} \n\r\t").find(text[kde]) == std::string_view::npos)
            ++kde;
        if (kde == od) Chyba("expected a value");
    }

    std::string Retazec() {
        Znak('"');
        std::string vysledok;
        for (;;) {
            if (kde >= text.size()) Chyba("a string without its end");
            const char znak = text[kde++];
            if (znak == '"') return vysledok;
            if (znak != '\\') {
                vysledok += znak;
                continue;
            }
            if (kde >= text.size()) Chyba("a string without its end");
            switch (const char unik = text[kde++]) {
                case 'n':
                    vysledok += '\n';
                    break;
                case 'r':
                    vysledok += '\r';
                    break;
                case 't':
                    vysledok += '\t';
                    break;
                case 'b':
                    vysledok += '\b';
                    break;
                case 'f':
                    vysledok += '\f';
                    break;
                case 'u':
                    Utf8(vysledok, Kod());
                    break;
                default:
                    vysledok += unik;  // " \ /
            }
        }
    }

    // A \u escape, with the second half of a surrogate pair where it takes one.
    std::uint32_t Kod() {
        std::uint32_t kod = Hex4();
        if (kod >= 0xD800 && kod < 0xDC00 && text.substr(kde, 2) == "\\u") {
            kde += 2;
            kod = 0x10000 + ((kod - 0xD800) << 10) + (Hex4() - 0xDC00);
        }
        return kod;
    }

    std::uint32_t Hex4() {
        if (kde + 4 > text.size()) Chyba("a short \\u escape");
        std::uint32_t kod = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text[kde++];
            const int cifra = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (cifra < 0) Chyba("a \\u escape with no hex digits");
            kod = kod * 16 + static_cast<std::uint32_t>(cifra);
        }
        return kod;
    }

    static void Utf8(std::string& ciel, std::uint32_t kod) {
        const auto bajt = [&](std::uint32_t b) { ciel += static_cast<char>(b); };
        if (kod < 0x80) {
            bajt(kod);
        } else if (kod < 0x800) {
            bajt(0xC0 | (kod >> 6));
            bajt(0x80 | (kod & 0x3F));
        } else if (kod < 0x10000) {
            bajt(0xE0 | (kod >> 12));
            bajt(0x80 | ((kod >> 6) & 0x3F));
            bajt(0x80 | (kod & 0x3F));
        } else {
            bajt(0xF0 | (kod >> 18));
            bajt(0x80 | ((kod >> 12) & 0x3F));
            bajt(0x80 | ((kod >> 6) & 0x3F));
            bajt(0x80 | (kod & 0x3F));
        }
    }

    void Medzery() {
        while (kde < text.size() &&
               (text[kde] == ' ' || text[kde] == '\n' || text[kde] == '\r' || text[kde] == '\t'))
            ++kde;
    }

    bool Nasleduje(char znak) {
        Medzery();
        return kde < text.size() && text[kde] == znak;
    }

    void Znak(char znak) {
        if (!Nasleduje(znak)) Chyba(std::string("expected '") + znak + "'");
        ++kde;
    }

    bool Ciarka() {
        if (!Nasleduje(',')) return false;
        ++kde;
        return true;
    }

    void Slovo(std::string_view slovo) {
        if (text.substr(kde, slovo.size()) != slovo) Chyba("expected " + std::string(slovo));
        kde += slovo.size();
    }

    [[noreturn]] void Chyba(const std::string& co) const {
        throw std::runtime_error("the table of cases at byte " + std::to_string(kde) + ": " + co);
    }

    std::string_view text;
    std::size_t kde = 0;
};

}  // namespace

std::vector<Pripad> Citaj(std::string_view json) { return CitacJson(json).Tabulka(); }

const std::vector<Pripad>& Vsetky() {
    static const std::vector<Pripad> pripady = [] {
        std::string json;
        for (std::size_t i = 0; i < PocetKusovTabulky; ++i) json += KusyTabulky[i];
        return Citaj(json);
    }();
    return pripady;
}

const Pripad* Najdi(std::string_view nazov) {
    for (const Pripad& pripad : Vsetky())
        if (pripad.nazov == nazov) return &pripad;
    return nullptr;
}

}  // namespace matice::Pripady
