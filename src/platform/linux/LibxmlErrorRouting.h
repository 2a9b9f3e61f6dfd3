// libxml2 reports some errors through the thread's handlers rather than through the parser
// or XPath context, and by default prints them. For the duration of one libxml2 call this
// sends them to a given handler (or nowhere) and then puts back whatever was installed.
#pragma once

#include <libxml/xmlerror.h>

namespace torvik::platform::libxml {

class ScopedErrorRouting {
public:
    ScopedErrorRouting(xmlStructuredErrorFunc handler, void* context)
        : generic_(xmlGenericError),
          genericContext_(xmlGenericErrorContext),
          structured_(xmlStructuredError),
          structuredContext_(xmlStructuredErrorContext) {
        xmlSetGenericErrorFunc(nullptr, IgnoreGeneric);
        xmlSetStructuredErrorFunc(context, handler != nullptr ? handler : IgnoreStructured);
    }
    ~ScopedErrorRouting() {
        xmlSetGenericErrorFunc(genericContext_, generic_);
        xmlSetStructuredErrorFunc(structuredContext_, structured_);
    }
    ScopedErrorRouting(const ScopedErrorRouting&) = delete;
    ScopedErrorRouting& operator=(const ScopedErrorRouting&) = delete;

private:
    static void IgnoreGeneric(void*, const char*, ...) {}
    static void IgnoreStructured(void*, xmlErrorPtr) {}

    xmlGenericErrorFunc generic_;
    void* genericContext_;
    xmlStructuredErrorFunc structured_;
    void* structuredContext_;
};

}  // namespace torvik::platform::libxml
