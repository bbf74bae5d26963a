#pragma once

#include "Utils/CurrencyExtensions.h"

#include <gmpxx.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

// The money workloads on bare GMP integers counting thousandths: no exponents, no normal form.
// Its money text is the minimum: the digit count, the three leading digits and the suffix.
class RawMoney
{
public:
    RawMoney()
    {
        _powers.resize(2048);
        _powers[0] = 1;
        for (std::size_t i = 1; i < _powers.size(); ++i)
            _powers[i] = _powers[i - 1] * 10;
    }

    // Thousandths of x, rounded as the money type rounds.
    void Set(mpz_class& out, double x) const
    {
        const double whole = std::trunc(x);
        if (std::fabs(x) >= 9e15)
        {
            mpz_set_d(out.get_mpz_t(), x);
            mpz_mul_ui(out.get_mpz_t(), out.get_mpz_t(), 1000);
            return;
        }
        mpz_set_si(out.get_mpz_t(),
                   static_cast<long>(whole) * 1000 + static_cast<long>(std::nearbyint((x - whole) * 1000.0)));
    }

    const mpz_class& Power(std::size_t k) const { return _powers[k]; }

    std::string Text(const mpz_class& thousandths, mpz_class& scratch) const
    {
        if (mpz_cmp_ui(thousandths.get_mpz_t(), 1000) < 0)
            return "0";
        auto digits = static_cast<long>(mpz_sizeinbase(thousandths.get_mpz_t(), 10));
        if (mpz_cmp(thousandths.get_mpz_t(), _powers[static_cast<std::size_t>(digits - 1)].get_mpz_t()) < 0)
            --digits;
        const long order = digits - 4; // of the whole part
        mpz_tdiv_q(scratch.get_mpz_t(), thousandths.get_mpz_t(),
                   _powers[static_cast<std::size_t>(digits - 3)].get_mpz_t());
        const unsigned long lead = mpz_get_ui(scratch.get_mpz_t());
        char text[8] = {static_cast<char>('0' + lead / 100), static_cast<char>('0' + lead / 10 % 10),
                        static_cast<char>('0' + lead % 10)};
        std::string result(text, 3);
        return result + Utils::CurrencyExtensions::Postfixes()[static_cast<std::size_t>(order / 3)];
    }

private:
    std::vector<mpz_class> _powers;
};
