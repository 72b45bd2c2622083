#pragma once

#include "nfse_teste.h"
#include "support/requisicoes_nfse.h"

#include <functional>
#include <tuple>
#include <utility>
#include <vector>

// A provider layout's cases: its cities in the locals file, the stand-in's addresses in both
// servers files, and the refusals of a table (each case's message; nothing sent is checked by the
// case itself).
class ProvedorTeste : public NFSeTeste
{
protected:
    explicit ProvedorTeste(std::vector<CidadeProvedor> cidades) : cidades_(std::move(cidades)) {}
    void SetUp() override
    {
        NFSeTeste::SetUp();
        Escrever(QStringLiteral("nfseLocais.ini"), LocaisDasCidades(cidades_));
    }
    // Every service key of `rotas` ({key, URL}) in each city's section of both servers files.
    void Servicos(const std::vector<std::pair<QString, QString>>& rotas)
    {
        const QString t = ServidoresDasCidades(cidades_, rotas);
        Escrever(QStringLiteral("nfseServidoresHom.ini"), t);
        Escrever(QStringLiteral("nfseServidoresProd.ini"), t);
    }
    using Recusa = std::tuple<const char*, std::function<void()>, QString>;
    static void VerificarRecusas(const std::vector<Recusa>& recusas)
    {
        for (const auto& [nome, operacao, mensagem] : recusas) {
            SCOPED_TRACE(nome);
            EXPECT_EQ(MensagemDaFalha(operacao), mensagem);
        }
    }

    std::vector<CidadeProvedor> cidades_;
};
