/*
 * Makes a P-256 key and a certificate signed with that same key, writes both as PEM files, and
 * tells how long a certificate file remains valid. Everything is built in memory first, so a
 * failure in OpenSSL leaves the files on disk untouched. Each file is then written under a
 * temporary name and renamed into place. OpenSSL objects are held by unique_ptr types that call
 * the matching free function on each return path.
 */
#include "services/backend/self_signed_cert.h"

#include <cstdio>
#include <ctime>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace backend {
namespace {

// Takes the free function as a template argument, so the deleter is stateless and unique_ptr needs
// no stored function pointer.
template <auto Free>
struct Freer {
    template <typename T>
    void operator()(T* p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Freer<EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Freer<X509_free>>;
using Bio = std::unique_ptr<BIO, Freer<BIO_free_all>>;

bool addExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is passed as both issuer and subject because it signs itself; the key
    // identifier extensions read from these two.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!extension) return false;
    const bool added = X509_add_ext(cert, extension, -1) == 1;
    // X509_add_ext stores a copy, so this one is freed whether or not adding worked.
    X509_EXTENSION_free(extension);
    return added;
}

// Writes `bio`'s PEM text to `path`, created with `mode` before any byte is written.
bool writeFile(const std::string& path, BIO* bio, mode_t mode) {
    char* data = nullptr;
    long size = BIO_get_mem_data(bio, &data);
    std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return false;
    // The umask can strip bits from the mode given to open: 0644 under umask 077 creates 0600, and
    // fchmod restores 0644. A short write counts as failure, and fsync comes before the rename so
    // that the final name does not point at data still unwritten after a crash.
    bool ok = ::fchmod(fd, mode) == 0 && ::write(fd, data, size) == size && ::fsync(fd) == 0;
    // close() stands first so that it runs even when an earlier step failed; the other order would
    // leak the descriptor.
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(temp.c_str());
    return ok;
}

}  // namespace

std::optional<std::string> makeSelfSignedCertificate(const std::string& certFile, const std::string& keyFile,
                                                     int days) {
    if (days < 1) return std::string("the lifetime must be at least one day");
    Key key(EVP_EC_gen("P-256"));
    if (!key) return std::string("cannot make a key");
    Cert cert(X509_new());
    unsigned char serial[16];
    if (!cert || RAND_bytes(serial, sizeof serial) != 1) return std::string("cannot make a certificate");
    serial[0] &= 0x7f;  // a positive serial number
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(cert.get()));
    BN_free(number);
    // Versions count from zero, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    // Starting a minute in the past lets a peer whose clock is slightly behind accept the
    // certificate at once.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
    X509_time_adj_ex(X509_getm_notAfter(cert.get()), days, 0, nullptr);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1,
                               0);
    // The issuer name is copied from the subject, so this has to follow the CN entry.
    X509_set_issuer_name(cert.get(), name);
    // The order matters. The subject key identifier hashes the public key set above, and the
    // authority key identifier looks up that identifier in the same certificate. Signing comes
    // last because the signature covers all the fields and extensions.
    if (!addExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE") ||
        !addExtension(cert.get(), NID_subject_key_identifier, "hash") ||
        !addExtension(cert.get(), NID_authority_key_identifier, "keyid:always") ||
        !addExtension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") ||
        X509_sign(cert.get(), key.get(), EVP_sha256()) == 0)
        return std::string("cannot sign the certificate");

    Bio keyText(BIO_new(BIO_s_mem())), certText(BIO_new(BIO_s_mem()));
    if (!keyText || !certText || PEM_write_bio_PrivateKey(keyText.get(), key.get(), nullptr, nullptr, 0, nullptr,
                                                          nullptr) != 1 ||
        PEM_write_bio_X509(certText.get(), cert.get()) != 1)
        return std::string("cannot write the certificate");
    if (!writeFile(keyFile, keyText.get(), 0600)) return "cannot write " + keyFile;
    if (!writeFile(certFile, certText.get(), 0644)) return "cannot write " + certFile;
    return std::nullopt;
}

std::optional<long long> certificateSecondsLeft(const std::string& certFile) {
    FILE* file = std::fopen(certFile.c_str(), "r");
    if (!file) return std::nullopt;
    Cert cert(PEM_read_X509(file, nullptr, nullptr, nullptr));
    std::fclose(file);
    if (!cert) return std::nullopt;
    int days = 0, seconds = 0;
    // A null start time means now. Both results carry the same sign: one day and 7200 seconds left
    // give 93600, and a day and a half past expiry gives -86400 - 43200 = -129600.
    if (ASN1_TIME_diff(&days, &seconds, nullptr, X509_get0_notAfter(cert.get())) != 1) return std::nullopt;
    // Widened before multiplying, since a 32-bit product would overflow beyond 24855 days.
    return static_cast<long long>(days) * 86400 + seconds;
}

}  // namespace backend
