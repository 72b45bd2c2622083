#include "legacy/legado_teste.h"

#include <gtest/gtest.h>

namespace boleto::legado::teste {

TRLBTitulo Titulo(const char* banco)
{
    TRLBTitulo t;
    TrlCedente& c = t.Cedente;
    c.TipoInscricao = tiPessoaJuridica;
    c.NumeroCPFCGC = QStringLiteral("12345678000195");
    c.Nome = QStringLiteral("Farmácia São João Ltda");
    c.CodigoCedente = QStringLiteral("345");
    c.DigitoCodigoCedente = QStringLiteral("5");
    c.ContaBancaria.Banco.SetCodigo(QString::fromLatin1(banco));
    c.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    c.ContaBancaria.DigitoAgencia = QStringLiteral("5");
    c.ContaBancaria.NumeroConta = QStringLiteral("67890");
    c.ContaBancaria.DigitoConta = QStringLiteral("1");
    c.ContaBancaria.Convenio = QStringLiteral("1234");
    TrlPessoa& s = t.Sacado;
    s.TipoInscricao = tiPessoaFisica;
    s.NumeroCPFCGC = QStringLiteral("12345678909");
    s.Nome = QStringLiteral("José da Silva");
    s.Endereco.Rua = QStringLiteral("Rua das Flores");
    s.Endereco.Numero = QStringLiteral("100");
    s.Endereco.Complemento = QStringLiteral("Apto 2");
    s.Endereco.Bairro = QStringLiteral("Centro");
    s.Endereco.Cidade = QStringLiteral("Curitiba");
    s.Endereco.Estado = QStringLiteral("PR");
    s.Endereco.CEP = QStringLiteral("80100");
    t.NossoNumero = QStringLiteral("123");
    t.SeuNumero = QStringLiteral("SN1");
    t.NumeroDocumento = QStringLiteral("DOC1");
    t.Carteira = QStringLiteral("18");
    t.EspecieDocumento = edDuplicataMercantil;
    t.AceiteDocumento = adSim;
    t.DataProcessamento = QDate(2025, 2, 3);
    t.DataDocumento = QDate(2025, 2, 1);
    t.DataVencimento = QDate(2025, 3, 10);
    t.ValorDocumento = Decimal::deCentavos(15075);
    t.ValorMoraJuros = Decimal::deCentavos(50);
    t.ValorIOF = Decimal::deCentavos(12);
    t.ValorAbatimento = Decimal::deCentavos(300);
    t.Instrucoes = {QStringLiteral("Não receber após 30 dias"), QStringLiteral("Multa de 2%")};
    return t;
}

TRLBArquivoCobranca Arquivo(TLayoutArquivo layout, std::initializer_list<TRLBTitulo> titulos)
{
    TRLBArquivoCobranca a;
    a.NomeArquivo = QStringLiteral("CB030201.RET");
    a.NumeroArquivo = 7;
    a.DataArquivo = QDateTime(QDate(2025, 2, 3), QTime(14, 30, 15));
    a.Layout = layout;
    for (const TRLBTitulo& t : titulos)
        AdicionarCopiaTitulo(a.Titulos, t);
    return a;
}

QStringList Remessa(const char* banco, TRLBArquivoCobranca& arquivo)
{
    QStringList linhas;
    EXPECT_TRUE(BancoLegado::PorCodigo(QString::fromLatin1(banco)).GerarRemessa(arquivo, linhas));
    return linhas;
}

void ConferirLinha(const QString& obtida, const QString& esperada, const char* nome)
{
    if (obtida == esperada)
        return;
    qsizetype i = 0;
    while (i < obtida.size() && i < esperada.size() && obtida.at(i) == esperada.at(i))
        ++i;
    ADD_FAILURE() << nome << ": differs from position " << i + 1 << " (width " << obtida.size()
                  << ", expected " << esperada.size() << ")\n  got:      \""
                  << obtida.mid(i, 40).toStdString() << "\"\n  expected: \""
                  << esperada.mid(i, 40).toStdString() << "\"";
}

} // namespace boleto::legado::teste
