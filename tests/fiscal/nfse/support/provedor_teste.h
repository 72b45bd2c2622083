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
    // The screen's TX2 with a second RPS, number 78, after the first (77).
    static QString Tx2DeDoisRps(const QString& discriminacao = QStringLiteral("Banho"))
    {
        const QString tx2 = Tx2DaTela(QStringLiteral("99.888.777/0001-66"), discriminacao);
        return tx2 + QString(tx2.section(QStringLiteral("SALVAR\n"), 1))
                         .replace(QStringLiteral("NumeroRps=77"), QStringLiteral("NumeroRps=78"));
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
