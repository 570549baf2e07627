#include "details/worker_answer.h"

#include <charconv>

namespace lw {
namespace {

constexpr std::string_view kNone = "none";
constexpr std::string_view kEnd = "end";

std::string unescaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            ++i;
            out += text[i] == 'n' ? '\n' : text[i];
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

void WorkerAnswer::add(std::string_view name, std::string_view value)
{
    text_.append(name);
    text_ += '=';
    for (const char c : value) {
        if (c == '\\')
            text_ += "\\\\";
        else if (c == '\n')
            text_ += "\\n";
        else
            text_ += c;
    }
    text_ += '\n';
}

void WorkerAnswer::add(std::string_view name, std::int64_t value)
{
    add(name, std::to_string(value));
}

std::string WorkerAnswer::finished() const
{
    return text_ + std::string(kEnd) + '\n';
}

std::string WorkerAnswer::none()
{
    return std::string(kNone) + '\n' + std::string(kEnd) + '\n';
}

std::optional<std::map<std::string, std::string, std::less<>>> parseWorkerAnswer(std::string_view answer)
{
    std::map<std::string, std::string, std::less<>> facts;
    while (!answer.empty()) {
        const std::size_t newline = answer.find('\n');
        if (newline == std::string_view::npos)
            return std::nullopt;
        const std::string_view text = answer.substr(0, newline);
        answer.remove_prefix(newline + 1);
        if (text == kNone)
            return std::nullopt;
        if (text == kEnd)
            return facts;
        const std::size_t equals = text.find('=');
        if (equals == std::string_view::npos)
            return std::nullopt;
        facts[std::string(text.substr(0, equals))] = unescaped(text.substr(equals + 1));
    }
    return std::nullopt;
}

bool parseAnswerNumber(std::string_view text, std::int64_t& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace lw
