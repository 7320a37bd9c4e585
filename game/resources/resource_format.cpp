#include "game/resources/resource_format.h"

#include "engine/log/log.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace game {

namespace {
char gSeparator = '.';

// The decimal digits of a positive value taken to 15 significant digits, as integer digits
// and fraction digits.
void fifteenDigits(double value, std::string& whole, std::string& fraction) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    int exponent = std::atoi(p + 1);
    int point = exponent + 1;  // digits before the decimal point
    if (point <= 0) {
        whole = "0";
        fraction = std::string(size_t(-point), '0') + digits;
    } else if (point >= int(digits.size())) {
        whole = digits + std::string(size_t(point) - digits.size(), '0');
        fraction.clear();
    } else {
        whole = digits.substr(0, size_t(point));
        fraction = digits.substr(size_t(point));
    }
}

// Adds one to a string of decimal digits.
std::string increment(std::string digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return digits;
        }
        digits[i] = '0';
    }
    return "1" + digits;
}

// "{0:0.#}": at most one decimal digit, rounded half away from zero, no trailing zero.
std::string oneDecimal(double value) {
    bool negative = value < 0;
    std::string whole, fraction;
    fifteenDigits(std::abs(value), whole, fraction);
    int tenths = fraction.empty() ? 0 : fraction[0] - '0';
    bool roundUp = fraction.size() > 1 && fraction[1] >= '5';
    if (roundUp && ++tenths == 10) {
        tenths = 0;
        whole = increment(whole);
    }
    std::string out = negative ? "-" : "";
    out += whole;
    if (tenths != 0) {
        out += gSeparator;
        out += char('0' + tenths);
    }
    return out;
}

// "0.##e0": mantissa with at most two decimals, exponent without sign padding.
std::string exponentForm(double value) {
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    int exponent = int(std::floor(std::log10(std::abs(value))));
    double mantissa = value / std::pow(10.0, exponent);
    double rounded = std::round(mantissa * 100.0) / 100.0;
    if (std::abs(rounded) >= 10.0) {
        rounded /= 10.0;
        ++exponent;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", rounded);
    std::string m = buf;
    while (!m.empty() && m.back() == '0') m.pop_back();
    if (!m.empty() && m.back() == '.') m.pop_back();
    for (char& c : m)
        if (c == '.') c = gSeparator;
    return m + "e" + std::to_string(exponent);
}

// A double as the runtime prints it in messages: shortest text that reads back the same,
// with an exponent from 10^15 up.
std::string messageNumber(double value) {
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision - 1, value);
        if (std::strtod(buf, nullptr) == value) break;
    }
    std::string s = buf;
    size_t e = s.find('e');
    std::string mantissa = s.substr(0, e);
    int exponent = std::atoi(s.c_str() + e + 1);
    if (mantissa.find('.') != std::string::npos) {
        while (mantissa.back() == '0') mantissa.pop_back();
        if (mantissa.back() == '.') mantissa.pop_back();
    }
    char expText[16];
    std::snprintf(expText, sizeof expText, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return mantissa + expText;
}
}  // namespace

void ResourceFormat::setDecimalSeparator(char separator) {
    gSeparator = separator;
}
char ResourceFormat::decimalSeparator() {
    return gSeparator;
}

std::string ResourceFormat::Format(double amount) {
    if (std::isnan(amount)) return "NaN";
    if (amount < 1000) {
        // Truncated toward zero; out-of-range amounts stop at the limits of a 32-bit integer.
        double t = std::trunc(amount);
        t = std::max(t, double(std::numeric_limits<int>::min()));
        return std::to_string(int(t));
    }
    double power = std::log(amount) / std::log(1000.0);
    if (power < 12) {
        int i = int(power);
        return oneDecimal(amount / std::pow(1000.0, i)) + FormatSuffixes[size_t(i)];
    }
    engine::log::warning("Currency Formatting went wrong. Amount: " + messageNumber(amount) +
                         ", Max supported: " + messageNumber(std::pow(1000.0, 11)));
    return exponentForm(amount);
}

}  // namespace game
