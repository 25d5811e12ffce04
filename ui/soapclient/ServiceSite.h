#pragma once
// The remote service's own addresses: its web site (with and without "www."), the support mail and the
// SOAP base that the client calls. The about box, the remote-connection dialog and the SOAP client use
// them; a language may name another address for the connection dialog.

namespace ServiceSite {

inline constexpr const char* webSite = "https://www.quobel.example";
inline constexpr const char* webSiteBare = "https://quobel.example";
inline constexpr const char* registerPage = "https://www.quobel.example/user/register";
inline constexpr const char* mail = "support@quobel.example";
inline constexpr const char* soapBase = "https://soap.quobel.example/soap";
// Host-name prefixes of the service's own sites, matched anywhere in an address and with the same case.
inline constexpr const char* hostPrefixes[] = {"quobel.", "www.quobel.", "soap.quobel."};
// The service's domain name, as the result web link checks a server address.
inline constexpr const char* domainName = "quobel";
// The sites a result links to: one for the language "ru", one for all others.
inline constexpr const char* resultSiteRu = "https://www.quobel.example/ru";
inline constexpr const char* resultSiteOther = "https://www.quobel.example/en";

} // namespace ServiceSite
