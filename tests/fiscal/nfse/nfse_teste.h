#pragma once

#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/nfse/engine/custom_nfse.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/layout.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The program folder of a case: a temporary folder with the shipped templates, the test layouts'
// mappings and templates, and the locals and servers files the case writes.
class PastaProgramaTeste : public ServicosDFe
{
public:
    explicit PastaProgramaTeste(QString pasta) : pasta_(std::move(pasta)) {}
    QString PastaPrograma() const override { return pasta_; }

private:
    QString pasta_;
};

// Two layouts of the tests, described as the provider families describe theirs: TESTE10 on the
// ABRASF 1.0 schema, and TESTE2X, a member of it on the ABRASF 2.02 schema that lists only what
// differs.
TznDescricaoLayout LayoutTeste10();
TznDescricaoLayout LayoutTeste2X();

// Median of several timed runs, in milliseconds (the disabled benchmarks).
double MedianaMs(int rodadas, const std::function<void()>& f);

class NFSeTeste : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString Caminho(const QString& relativo) const { return QDir(pasta_.path()).filePath(relativo); }
    void Escrever(const QString& relativo, const QString& texto) const;
    QString Ler(const QString& caminho) const;
    // A component for a city of the locals file, with the company's test certificate.
    std::unique_ptr<TznNFSe> Componente(const QString& cidade = QStringLiteral("CURITIBA"));
    // The servers file of the homologation environment: every service of every city at `url`.
    void Servidores(const QString& url, const QString& extras = {});
    // A TX2 of `quantidade` RPS for the TESTE10 (ABRASF 1.0) layout.
    static QString Tx2Abrasf10(int quantidade,
                               const QString& discriminacao = QStringLiteral("Consulta veterinaria"));
    static QString Tx2Abrasf2X(int quantidade);
    // The screen's TX2 (its field names, decimal commas, the date and time of issue) for one RPS.
    static QString Tx2DaTela(const QString& tomadorCnpj = QStringLiteral("99.888.777/0001-66"),
                             const QString& discriminacao = QStringLiteral("Banho|Tosa"));
    // The screen's RPS `quantidade` times in one lote, numbered from 1, with the nature of taxation
    // `natureza`.
    static QString LoteDaTela(int quantidade, const char* natureza);
    // Verifies every signature of the document with xmlsec1 (each by its Id attribute).
    static void VerificarAssinaturas(const QString& xml, const QString& atributoId, int esperadas);

    QTemporaryDir pasta_;
    QString logErroAnterior_;
};
