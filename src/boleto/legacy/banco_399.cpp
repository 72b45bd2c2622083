#include "boleto/legacy/bancos.h"
#include "boleto/legacy/formatacao.h"

// Bank 399 (HSBC) of the older family: the three-character nosso-número digit, the free field with
// the due date as day of the year, and the printed texts. It writes no remittance and reads no
// return.
namespace boleto::legado {

namespace {

using namespace campo;

// The first digit over the number; the second over the sum of the number with both, the
// beneficiary's code and the due date (ddmmyy) read as numbers, "4" marking a due date and "5"
// its absence. The sums are kept in 64 bits: a 13-digit number followed by two digits does not
// fit the 32 bits the rule was once computed in, and no digit it gave there changes.
QString digito399(const TRLBTitulo& t)
{
    const QString n = NumeroEm(t.NossoNumero, 13);
    const QString c = NumeroEm(t.Cedente.CodigoCedente, 7);
    const QString d1 = Modulo11(n, 9);
    const bool comVencimento = t.DataVencimento.isValid();
    const QString tipo = comVencimento ? QStringLiteral("4") : QStringLiteral("5");
    qint64 soma = (n + d1 + tipo).toLongLong() + c.toLongLong();
    if (comVencimento)
        soma += t.DataVencimento.toString(QStringLiteral("ddMMyy")).toLongLong();
    return d1 + tipo + Modulo11(QString::number(soma), 9);
}

// The day of the year as three digits and the year's last digit; "0000" without a due date.
QString diaDoAno399(const ContextoLegado& c)
{
    const QDate& d = c.t().DataVencimento;
    if (!d.isValid())
        return QStringLiteral("0000");
    return QStringLiteral("%1%2").arg(d.dayOfYear(), 3, 10, QLatin1Char('0')).arg(d.year() % 10);
}

} // namespace

const DescricaoBancoLegado& TRLBanco399()
{
    static const QString remessa =
        QStringLiteral("Geração de arquivo remessa não está disponível para o banco 399 - HSBC");
    static const DescricaoBancoLegado b{
        .codigo = QStringLiteral("399"),
        .nome = QStringLiteral("HSBC"),
        .imagem = 14,
        .digitoNossoNumero = digito399,
        .campoLivre = {.nome = QStringLiteral("Campo livre"),
                       .tamanho = 25,
                       .campos = {Num(1, 7, "Código do cedente",
                                      [](const ContextoLegado& c) { return c.cedente().CodigoCedente; }),
                                  Num(8, 20, "Nosso número",
                                      [](const ContextoLegado& c) { return c.t().NossoNumero; }),
                                  Txt(21, 24, "Vencimento", diaDoAno399), Fixo(25, 25, "2")}},
        .formatarBoleto =
            [](const TRLBTitulo& t, TextosBoleto& s) {
                s.AgenciaCodigoCedente =
                    t.Cedente.ContaBancaria.CodigoAgencia + QLatin1Char('/') + t.Cedente.CodigoCedente;
                s.NossoNumero = NumeroEm(t.NossoNumero, 13) + QLatin1Char('-') + t.DigitoNossoNumero();
                s.Carteira = TextoEm(t.Carteira, 3);
                s.EspecieDocumento.clear();
            },
        .recusaRemessa = {remessa, remessa, remessa},
        .recusaLeitura =
            QStringLiteral("Processamento de arquivo retorno não está disponível para o banco 399 - HSBC"),
    };
    return b;
}

} // namespace boleto::legado
