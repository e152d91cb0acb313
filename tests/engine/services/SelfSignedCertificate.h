/*
 * Generates a P-256 key and a certificate signed with that same key, then writes both as PEM files
 * and hands their paths back through CertificateFiles. Smart pointers free the OpenSSL objects on
 * each way out. WritePem() takes the OpenSSL call as a callback, so opening, closing and error
 * checks are shared by both files.
 */
#pragma once
// A throwaway key and self-signed certificate for 127.0.0.1, written as PEM
// files into a folder, for a loopback TLS server that no client should trust.

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace test {

struct CertificateFiles {
    std::filesystem::path Certificate;
    std::filesystem::path Key;
};

inline bool WritePem(const std::filesystem::path& file, auto write) {
    std::FILE* out = std::fopen(file.c_str(), "w");
    if (!out) return false;
    const bool ok = write(out) == 1;
    // fclose() comes first so that the file is closed even after a failed write. Its result counts
    // too, because buffered bytes may fail only here.
    return std::fclose(out) == 0 && ok;
}

// False when OpenSSL could not make or write them.
inline bool MakeSelfSignedCertificate(const std::filesystem::path& folder, CertificateFiles& files) {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    if (!key || !certificate) return false;
    // The stored version counts from 0, so 2 means X.509 v3.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
    // Valid for 3600 s, one hour from now.
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // An issuer equal to the subject makes it self-signed. Signing comes last because the
    // signature covers the fields set before it.
    X509_set_issuer_name(certificate.get(), name);
    if (X509_sign(certificate.get(), key.get(), EVP_sha256()) == 0) return false;
    files.Certificate = folder / "loopback-cert.pem";
    files.Key = folder / "loopback-key.pem";
    return WritePem(files.Certificate,
                    [&](std::FILE* out) { return PEM_write_X509(out, certificate.get()); }) &&
           WritePem(files.Key, [&](std::FILE* out) {
               return PEM_write_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
           });
}

} // namespace test
