#include "Data/BigDecimal.h"

#include "Data/BigDecimalLimbs.h"
#include "Data/BigDecimalPowers.h"
#include "Utils/CurrencyExtensions.h"

#include <algorithm>
#include <stdexcept>

namespace Data
{
using namespace BigDecimalLimbs;

namespace
{
// Past the suffix table the money text writes every digit; beyond this it would be no text at all.
constexpr std::int64_t MAX_TEXT_DIGITS = 10'000;

// The first `count` digits (count <= 19) of m > 0, which has `digits` digits.
std::uint64_t LeadingDigits(mpz_srcptr m, std::int64_t digits, std::int64_t count)
{
    const std::int64_t drop = digits - count;
    if (mpz_size(m) == 1)
        return mpz_getlimbn(m, 0) / POW10_U64[static_cast<std::size_t>(drop)];
    mpz_class scratch;
    mpz_class quotient;
    mpz_tdiv_q(quotient.get_mpz_t(), m, Pow10(static_cast<std::uint64_t>(drop), scratch).get_mpz_t());
    return GetWord(quotient.get_mpz_t());
}

// Writes the `count` leading digits of m (m has `digits` digits) into out, padding with zeros
// when the value has more digits than the mantissa.
void WriteLeading(mpz_srcptr m, std::int64_t digits, std::int64_t count, char* out)
{
    const std::int64_t fromMantissa = std::min(count, digits);
    std::uint64_t lead = LeadingDigits(m, digits, fromMantissa);
    for (std::int64_t i = fromMantissa - 1; i >= 0; --i)
    {
        out[i] = static_cast<char>('0' + lead % 10);
        lead /= 10;
    }
    for (std::int64_t i = fromMantissa; i < count; ++i)
        out[i] = '0';
}

// The whole form of a value > 0 whose leading digits are those of m (`digits` of them) and whose
// decimal order is `order` (the value is below 10^(order + 1)).
std::string WholeText(mpz_srcptr m, std::int64_t digits, std::int64_t order)
{
    const auto& postfixes = Utils::CurrencyExtensions::Postfixes();
    const std::int64_t group = order / 3;
    if (group >= static_cast<std::int64_t>(postfixes.size()))
    {
        // Past the table every whole "zz" unit is written out.
        const std::int64_t count = order - 1886;
        if (count > MAX_TEXT_DIGITS)
            throw std::length_error("BigDecimal: a money text of " + std::to_string(count) + " digits");
        std::string text;
        if (count <= digits)
        {
            mpz_class scratch;
            mpz_class quotient;
            mpz_tdiv_q(quotient.get_mpz_t(), m, Pow10(static_cast<std::uint64_t>(digits - count), scratch).get_mpz_t());
            text = quotient.get_str();
        }
        else
        {
            text = mpz_class(m).get_str();
            text.append(static_cast<std::size_t>(count - digits), '0');
        }
        return text + postfixes.back();
    }

    const std::int64_t count = std::min<std::int64_t>(order + 1, 3);
    const std::int64_t dot = (order + 1) % 3;
    char lead[3];
    WriteLeading(m, digits, count, lead);

    char text[8];
    std::size_t length = 0;
    for (std::int64_t i = 0; i < count; ++i)
    {
        if (i == dot && dot != 0)
            text[length++] = '.';
        text[length++] = lead[i];
    }
    const bool hasDot = dot != 0 && dot != count;
    if (hasDot && text[length - 1] == '0')
    {
        if (text[length - 2] == '0')
            length -= 3;
        else if (text[length - 2] == '.')
            length -= 2;
        else
            length -= 1;
    }
    const std::string& postfix = postfixes[static_cast<std::size_t>(group)];
    std::string result;
    result.reserve(length + postfix.size());
    result.append(text, length);
    result.append(postfix);
    return result;
}
} // namespace

BigDecimal BigDecimal::Parse(std::string_view text)
{
    std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    bool valid = text.size() > start;
    for (std::size_t i = start; valid && i < text.size(); ++i)
        valid = text[i] >= '0' && text[i] <= '9';
    if (!valid)
        throw std::invalid_argument("BigDecimal: \"" + std::string(text.substr(0, 64)) + "\" is not a decimal integer");
    BigDecimal result;
    mpz_set_str(result.Heap(), std::string(text).c_str(), 10);
    result.SetNormalized(0);
    return result;
}

BigDecimal::SaveData BigDecimal::Serialize() const { return SaveData(DecimalText(_mantissa), _exponent); }

std::string BigDecimal::SaveData::CheckMantissa(const std::string& mantissa)
{
    const std::string_view digits = std::string_view(mantissa).substr(!mantissa.empty() && mantissa[0] == '-');
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return "expected decimal digits, with \"-\" first when negative, found \"" + mantissa.substr(0, 40) +
               (mantissa.size() > 40 ? "...\"" : "\"");
    return {};
}

std::int64_t BigDecimal::SaveData::IntegerDigits() const
{
    const std::size_t first = Mantissa.find_first_not_of("-0");
    if (first == std::string::npos)
        return 0;
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(Mantissa.size() - first) + Exponent);
}

bool BigDecimal::SaveData::IsNegative() const
{
    return !Mantissa.empty() && Mantissa[0] == '-' && Mantissa.find_first_not_of("-0") != std::string::npos;
}

BigDecimal BigDecimal::Deserialize(const ISaveData* record)
{
    const auto* data = dynamic_cast<const SaveData*>(record);
    if (data == nullptr)
        return BigDecimal();
    BigDecimal result = Parse(data->Mantissa);
    result.SetNormalized(std::int64_t{result._exponent} + data->Exponent);
    return result;
}

std::string BigDecimal::ToString() const
{
    try
    {
        return MoneyText();
    }
    catch (const std::exception&)
    {
        // The text only feeds the screen: what cannot be written shows as "0" rather than failing a frame.
        return "0";
    }
}

std::pair<BigDecimal, BigDecimal> BigDecimal::TextRange() const
{
    if (Sign() <= 0)
        return {*this, *this};
    const std::int64_t order = _exponent + DecimalDigits(_mantissa) - 1;
    const auto groups = static_cast<std::int64_t>(Utils::CurrencyExtensions::Postfixes().size());
    if (order < 2 || order / 3 >= groups)
        return {*this, *this};
    // The text is the three leading digits and the order: the power of ten of the last one shown
    // is the unit of the range.
    const auto unit = static_cast<std::int32_t>(order - 2);
    BigDecimal low = *this;
    if (_exponent < unit)
    {
        mpz_class scratch;
        mpz_class lead;
        mpz_tdiv_q(lead.get_mpz_t(), _mantissa,
                   Pow10(static_cast<std::uint64_t>(unit - _exponent), scratch).get_mpz_t());
        low = BigDecimal(std::move(lead), unit);
    }
    BigDecimal high = low + BigDecimal(mpz_class(1), unit);
    return {std::move(low), std::move(high)};
}

std::string BigDecimal::MoneyText() const
{
    mpz_srcptr m = _mantissa;
    const int sign = mpz_sgn(m);
    if (sign == 0)
        return "0";
    if (_exponent < 0)
    {
        if (sign < 0)
            return "0";
        const std::int64_t digits = DecimalDigits(m);
        const std::int64_t wholeDigits = _exponent + digits;
        if (wholeDigits >= 3)
            return WholeText(m, digits, wholeDigits - 1);
        if (wholeDigits <= 0)
            return "0";
        const std::int64_t count = std::min<std::int64_t>(3, digits);
        char lead[3];
        WriteLeading(m, digits, count, lead);
        char text[4];
        std::size_t length = 0;
        for (std::int64_t i = 0; i < count; ++i)
        {
            if (i == wholeDigits)
                text[length++] = '.';
            text[length++] = lead[i];
        }
        return std::string(text, length);
    }
    if (sign < 0)
    {
        std::string text = "-";
        text += (-*this).MoneyText();
        return text;
    }
    const std::int64_t digits = DecimalDigits(m);
    return WholeText(m, digits, _exponent + digits - 1);
}
} // namespace Data
