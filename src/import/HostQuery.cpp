#include "import/HostQuery.h"

#include "common/Errors.h"
#include "common/Resources.h"
#include "platform/Error.h"

namespace torvik {

std::unique_ptr<platform::XmlDocument> QueryHost(host::Repository& repository, int sqlId, const std::string& argument,
                                                 const char* source, const std::string& what) {
    const std::string answer = repository.QueryAsXml(FormatText(LoadSql(sqlId), {argument}));
    std::unique_ptr<platform::XmlDocument> document = platform::CreateXmlDocument();
    if (!document->LoadXml(answer))
        throw Error(kErrUnspecified, source,
                    "The host's " + what + " cannot be read: " + document->ParseError().reason);
    return document;
}

}  // namespace torvik
