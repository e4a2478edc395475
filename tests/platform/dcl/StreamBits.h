#pragma once

// Test helpers: streams written by hand as the bits travel, and a few kinds of sample data.

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace dcltest {

// Packs '0'/'1' characters (spaces ignored) in stream order: the first bit goes into the lowest
// bit of the first byte. `header` comes first as whole bytes.
inline std::vector<uint8_t> Stream(std::vector<uint8_t> header, const std::string& bits)
{
    std::vector<uint8_t> out = std::move(header);
    unsigned used = 8;
    for (char c : bits) {
        if (c != '0' && c != '1')
            continue;
        if (used == 8) {
            out.push_back(0);
            used = 0;
        }
        if (c == '1')
            out.back() |= static_cast<uint8_t>(1u << used);
        ++used;
    }
    return out;
}

// A byte as eight bits in stream order (lowest bit first).
inline std::string ByteBits(uint8_t b)
{
    std::string s;
    for (int i = 0; i < 8; ++i)
        s += (b >> i) & 1 ? '1' : '0';
    return s + ' ';
}

inline std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

inline std::vector<uint8_t> RandomBytes(std::size_t n, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::vector<uint8_t> v(n);
    for (auto& b : v)
        b = static_cast<uint8_t>(rng());
    return v;
}

// Text like an exported closing: account lines with names, dates and amounts.
inline std::vector<uint8_t> ClosingLikeData(std::size_t n, uint32_t seed)
{
    static const char* const names[] = {"Kassa", "Plusgiro", "Bank", "Kundfordringar",
                                        "Leverantörsskulder", "Ingående moms", "Utgående moms 25%",
                                        "Löner till tjänstemän", "Arbetsgivaravgifter",
                                        "Försäljning varor", "Hyra lokaler", "Avskrivningar"};
    std::mt19937 rng(seed);
    std::string s;
    while (s.size() < n) {
        const unsigned account = 1000 + rng() % 8000;
        const long ore = static_cast<long>(rng() % 100000000) - 50000000;
        s += "#TRANS " + std::to_string(account) + " {} " + std::to_string(ore / 100) + "."
             + std::to_string(100 + std::labs(ore % 100)).substr(1) + " 2013"
             + std::to_string(10 + rng() % 3) + std::to_string(10 + rng() % 18) + " \""
             + names[rng() % (sizeof names / sizeof names[0])] + "\"\r\n";
    }
    s.resize(n);
    return Bytes(s);
}

} // namespace dcltest
