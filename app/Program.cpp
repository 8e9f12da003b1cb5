#include "app/Program.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <locale>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "app/Konzola.h"
#include "app/Vstup.h"
#include "app/ZostavCestu.h"
#include "matica/Matica.h"
#include "platforma/Platforma.h"

namespace matice::Program {

namespace {

const char* PriponaMocniny(std::int32_t exponent) {
    switch (exponent % 10) {
        case 1:
            return "-va mocnina matice A je:";
        case 2:
            return "-ha mocnina matice A je:";
        case 3:
            return "-tia mocnina matice A je:";
        default:
            return "-ta mocnina matice A je:";
    }
}

// The progress of a long power on standard error, only when that is a terminal, erased when
// the power is done; standard output is never touched.
void ZobrazPriebeh(std::int64_t hotovych, std::int64_t vsetkych, bool koniec) {
    static const bool terminal = Platforma::ChybovyVystupJeTerminal();
    if (!terminal) return;
    if (koniec)
        std::cerr << '\r' << std::string(60, ' ') << '\r' << std::flush;
    else
        std::cerr << "\r  Mocnina: " << hotovych << " z " << vsetkych << " sucinov" << std::flush;
}

// Reads a section's counts into m and n; refuses a section that is not square or whose
// elements cannot all be in the rest of the file, before anything is allocated.
void NacitajRozmery(std::istream& in, std::uint32_t& m, std::uint32_t& n,
                    std::string_view nieJeStvorcova, std::string_view neuplna) {
    in >> m >> n;
    if (m != n) UkonciSChybou(nieJeStvorcova);
    if (!ZmestiSaDoVstupu(in, std::uint64_t{m} * n)) UkonciSChybou(neuplna);
}

int Beh() {
    NastavSledovatelaMocniny(ZobrazPriebeh);
    std::cout << Banner;

    std::filesystem::path nameoffile;
    ZostavCestu("MATICE.TXT", nameoffile);
    // A file that cannot be opened is not reported here: the stream stays failed and the
    // reader of A reports it. Binary, so that stream positions are exact on every platform
    // for the size checks; a CR is white space to both readers, so CR LF lines read alike.
    const Platforma::CestaNaOtvorenie cesta(nameoffile);
    // A file of a MiB or more through a buffer of a MiB: the readers of the matrices read a
    // window that large with several threads side by side (a stream's own buffer shows a few
    // KiB at a time). Anything else, a pipe say, through the stream's own buffer.
    constexpr std::uintmax_t Okno = std::uintmax_t{1} << 20;
    std::error_code chyba;
    const bool velky = std::filesystem::is_regular_file(nameoffile, chyba) &&
                       std::filesystem::file_size(nameoffile, chyba) >= Okno && !chyba;
    std::vector<char> okno(velky ? Okno + 1 : 0);
    std::ifstream in;
    if (velky) in.rdbuf()->pubsetbuf(okno.data(), static_cast<std::streamsize>(okno.size()));
    in.open(cesta.Cesta(), std::ios::binary);
    in.imbue(std::locale::classic());
    Matice matice = NacitajMatice(in);
    in.close();

    VypisNacitane(std::cout, matice);
    const std::int32_t Exponent = VyziadajExponent(std::cin, std::cout);
    VypisVysledky(std::cout, matice, Exponent);

    matice.KB.reset();
    matice.KA.reset();
    matice.B.reset();
    matice.A.reset();
    Cakaj();
    return 0;
}

}  // namespace

Matice NacitajMatice(std::istream& in) {
    // The counts of a section that cannot be read stay as they were: 0 at first, then those
    // of the first section.
    std::uint32_t m = 0;
    std::uint32_t n = 0;
    Matice matice;
    NacitajRozmery(in, m, n, "\n  Prva nacitana matica nie je stvorcova a neda sa umocnit!",
                   ChybaNacitaniaMatice);
    // The whole run is counted once both sizes are known; the real part alone already here.
    const std::uint32_t realny = n;
    if (!ZmestiSaDoPamate(realny, 0)) UkonciSChybou(NedostatokPamate);
    matice.A = std::make_unique<StvorcovaMatica>(n);
    matice.B = std::make_unique<StvorcovaMatica>(n);
    in >> *matice.A;

    NacitajRozmery(in, m, n, "\n  Druha nacitana matica nie je stvorcova a neda sa umocnit!",
                   ChybaNacitaniaKomplexnejMatice);
    if (!ZmestiSaDoPamate(realny, n)) UkonciSChybou(NedostatokPamate);
    matice.KA = std::make_unique<KomplexnaMatica>(n);
    matice.KB = std::make_unique<KomplexnaMatica>(n);
    in >> *matice.KA;
    return matice;
}

void VypisNacitane(std::ostream& out, const Matice& matice) {
    out << "\n  Z textoveho suboru boli nacitane matice A a KA:" << *matice.A << *matice.KA;
}

std::int32_t VyziadajExponent(std::istream& vstup, std::ostream& out) {
    out << "\n  Zadajte prirodzene cislo ako exponent matice A!\n    Exponent=";
    return NacitajExponent(vstup);
}

void VypisVysledky(std::ostream& out, Matice& matice, std::int32_t Exponent) {
    StvorcovaMatica& A = *matice.A;
    StvorcovaMatica& B = *matice.B;
    KomplexnaMatica& KA = *matice.KA;
    KomplexnaMatica& KB = *matice.KB;

    B = A.Mocnina(Exponent);
    out << std::endl << Exponent << PriponaMocniny(Exponent) << B;

    B = A + A;
    out << "\nMatica B = A + A je:" << B;
    B = A * A;
    out << "\nMatica B = A * A je:" << B;
    B = A;
    B += A;
    out << "\nMatica A += A je:" << B;
    B = A;
    B *= A;
    out << "\nMatica A *= A je:" << B;

    KB = KA + KA;
    out << "\nMatica KB = KA + KA je:" << KB;
    KB = KA * KA;
    out << "\nMatica KB = KA * KA je:" << KB;
    KB = KA;
    KB += KA;
    out << "\nMatica KA += KA je:" << KB;
    KB = KA;
    KB *= KA;
    out << "\nMatica KA *= KA je:" << KB;
}

int SpustiProgram() {
    StrazStandardneProudy();
#ifdef __EMSCRIPTEN__
    // The WebAssembly build catches no exception (its build options say why): a failed
    // allocation stops the run here, with the message of the catch below.
    std::set_new_handler([] { UkonciSChybou(NedostatokPamate); });
#endif
    try {
        const int kod = Beh();
        // A result that did not reach its reader is no success, whatever the run computed.
        return VystupJeZapisany() ? kod : 1;
    } catch (const std::bad_alloc&) {
        UkonciSChybou(NedostatokPamate);
    }
}

}  // namespace matice::Program
