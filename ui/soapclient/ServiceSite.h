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

} // namespace ServiceSite
