// The platform's guard of standard output (platforma/StrazVystupu.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>

#include "platforma/StrazVystupu.h"

namespace {

// Takes at most `miesta` characters, then refuses every write.
class ObmedzenyBuffer : public std::stringbuf {
public:
    explicit ObmedzenyBuffer(std::streamsize kolko) : miesta(kolko) {}

protected:
    std::streamsize xsputn(const char* text, std::streamsize pocet) override {
        const std::streamsize vezme = std::min(pocet, miesta);
        miesta -= vezme;
        return std::stringbuf::xsputn(text, vezme);
    }
    int_type overflow(int_type znak) override {
        if (miesta == 0) return traits_type::eof();
        --miesta;
        return std::stringbuf::overflow(znak);
    }

private:
    std::streamsize miesta;
};

// Where the program writes its line breaks itself (Windows), every LF becomes CR LF, however
// it comes (single characters, endl, pieces that end or begin with it, more than the guard's
// buffer); everything else passes unchanged, a CR before an LF included, as the C library's
// text mode would give it.
TEST(StrazVystupuTest, CrLfAkoTextovyRezim) {
    std::string dlhy;
    for (int i = 0; i < 30000; ++i) dlhy += i % 7 == 0 ? "\n" : "ab";
    std::string ocakavane;
    const auto preloz = [&ocakavane](std::string_view text) {
        for (const char znak : text)
            ocakavane += znak == '\n' ? std::string("\r\n") : std::string(1, znak);
    };
    std::stringbuf ciel;
    {
        matice::Platforma::StrazVystupu straz(&ciel, true);
        std::ostream out(&straz);
        for (std::string_view kus : {std::string_view("\nprvy\n"), std::string_view("x\r\n"),
                                     std::string_view(dlhy), std::string_view("\n\n")}) {
            out << kus;
            preloz(kus);
        }
        out.put('\n') << 'z' << std::endl;
        preloz("\nz\n");
        EXPECT_TRUE(out.good());
        EXPECT_EQ(straz.Chyba(), 0);
    }
    EXPECT_TRUE(ciel.str() == ocakavane);
    // Without it, everything passes as it is.
    std::stringbuf priamy;
    {
        matice::Platforma::StrazVystupu straz(&priamy);
        std::ostream(&straz) << "a\nb\r\n" << std::flush;
    }
    EXPECT_EQ(priamy.str(), "a\nb\r\n");
}

TEST(StrazVystupuTest, OdmietnutyZapisSaZaznamena) {
    for (const bool crlf : {false, true}) {
        ObmedzenyBuffer ciel(100);
        matice::Platforma::StrazVystupu straz(&ciel, crlf);
        std::ostream out(&straz);
        for (int i = 0; i < 1000 && out.good(); ++i) out << "riadok\n" << std::flush;
        EXPECT_FALSE(out.good()) << crlf;
        EXPECT_NE(straz.Chyba(), 0) << crlf;
    }
}

}  // namespace
