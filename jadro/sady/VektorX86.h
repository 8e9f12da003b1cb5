#pragma once

#include <cstdint>

// The description of an x86 vector for the kernels of MikroVektorove.h, made from the names
// of its intrinsics: NAZOV, a TYP of SIRKA numbers of type CISLO, whose operations are
// PREDPONA<operation>_PRIPONA (_mm256_add_pd, say), Krat(a, b) as KRAT computes it, and the
// masked moves as the set's file gives them: NacitajMaskou(p, pocet, TYP{}) and
// UlozMaskou(p, v, pocet). A set's file defines MATICE_VEKTOR (the attributes of these
// functions) first.
#define MATICE_VEKTOR_X86(NAZOV, TYP, CISLO, SIRKA, PREDPONA, PRIPONA, KRAT)                       \
    struct NAZOV {                                                                                 \
        using Typ = TYP;                                                                           \
        using Cislo = CISLO;                                                                       \
        static constexpr int Sirka = SIRKA;                                                        \
        MATICE_VEKTOR Typ Nula() { return PREDPONA##setzero_##PRIPONA(); }                         \
        MATICE_VEKTOR Typ Nacitaj(const Cislo* p) { return PREDPONA##loadu_##PRIPONA(p); }         \
        MATICE_VEKTOR Typ NacitajZarovnane(const Cislo* p) { return PREDPONA##load_##PRIPONA(p); } \
        MATICE_VEKTOR void Uloz(Cislo* p, Typ v) { PREDPONA##storeu_##PRIPONA(p, v); }             \
        MATICE_VEKTOR Typ Krat(const Cislo* a, Typ b){KRAT} MATICE_VEKTOR Typ Plus(Typ a, Typ b) { \
            return PREDPONA##add_##PRIPONA(a, b);                                                  \
        }                                                                                          \
        MATICE_VEKTOR Typ Minus(Typ a, Typ b) { return PREDPONA##sub_##PRIPONA(a, b); }            \
        MATICE_VEKTOR Typ NacitajCast(const Cislo* p, std::uint32_t pocet) {                       \
            return NacitajMaskou(p, pocet, Typ{});                                                 \
        }                                                                                          \
        MATICE_VEKTOR void UlozCast(Cislo* p, Typ v, std::uint32_t pocet) {                        \
            UlozMaskou(p, v, pocet);                                                               \
        }                                                                                          \
    }
