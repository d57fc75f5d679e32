// OpenSSL's MD5 over the same 1 MiB as BM_MD5OneMiB, as the reference for its speed. Kept in its own file:
// OpenSSL's MD5_CTX would clash with ours.
#include <benchmark/benchmark.h>

#include <openssl/evp.h>

#include <cstddef>
#include <vector>

namespace
{
const size_t kMiB = 1 << 20;

void BM_MD5Reference(benchmark::State& state)
{
    std::vector<unsigned char> in(kMiB);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = (unsigned char)(i * 131 + 7);
    EVP_MD* pMd = EVP_MD_fetch(nullptr, "MD5", nullptr);
    EVP_MD_CTX* pCtx = EVP_MD_CTX_new();
    if (!pMd || !pCtx)
    {
        state.SkipWithError("OpenSSL has no MD5");
        EVP_MD_CTX_free(pCtx);
        EVP_MD_free(pMd);
        return;
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int uLength = 0;
    for (auto _ : state)
    {
        EVP_DigestInit_ex(pCtx, pMd, nullptr);
        EVP_DigestUpdate(pCtx, in.data(), in.size());
        EVP_DigestFinal_ex(pCtx, digest, &uLength);
        benchmark::DoNotOptimize(digest);
    }
    EVP_MD_CTX_free(pCtx);
    EVP_MD_free(pMd);
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)kMiB);
}
BENCHMARK(BM_MD5Reference);
} // namespace
