#pragma once
// Self-signed certificates for a backend on this machine: valid for 127.0.0.1 and localhost,
// the private key readable by its owner only.

#include <optional>
#include <string>

namespace backend {

// Writes a new key (mode 0600) and certificate valid for `days` from now; an error text or nothing.
std::optional<std::string> makeSelfSignedCertificate(const std::string& certFile, const std::string& keyFile,
                                                     int days);
// Seconds the certificate stays valid from now (negative once expired); nothing when it cannot be read.
std::optional<long long> certificateSecondsLeft(const std::string& certFile);

}  // namespace backend
