#include "details/document_formats/document_facts.h"

#include "details/worker_answer.h"

namespace lw {

std::string encodeDocumentAnswer(const std::optional<DocumentFacts>& facts)
{
    if (!facts)
        return WorkerAnswer::none();
    WorkerAnswer out;
    out.add("format", facts->Format);
    out.add("title", facts->Title);
    out.add("subject", facts->Subject);
    out.add("author", facts->Author);
    out.add("keywords", facts->Keywords);
    if (facts->PageCount)
        out.add("pages", *facts->PageCount);
    return out.finished();
}

std::optional<DocumentFacts> decodeDocumentAnswer(std::string_view answer)
{
    const auto parsed = parseWorkerAnswer(answer);
    if (!parsed)
        return std::nullopt;
    const auto format = parsed->find("format");
    if (format == parsed->end() || format->second.empty())
        return std::nullopt;
    DocumentFacts facts;
    facts.Format = format->second;
    takeAnswerTexts(*parsed, {{"title", &facts.Title}, {"subject", &facts.Subject}, {"author", &facts.Author},
                              {"keywords", &facts.Keywords}});
    if (const auto pages = parsed->find("pages"); pages != parsed->end()) {
        std::int64_t count = 0;
        if (!parseAnswerNumber(pages->second, count) || count < 0)
            return std::nullopt;
        facts.PageCount = count;
    }
    return facts;
}

} // namespace lw
