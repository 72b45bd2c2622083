#include "fiscal/nfe/issuing/operations/calculo_imposto_nfe.h"

#include "core/db/qv_db.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/decimal.h"
#include "fiscal/nfe/issuing/emissao_nfe.h"
#include "fiscal/nfe/issuing/operations/cadastro_nfe.h"
#include "platform/sql/connection.h"

namespace {

// A figure as the server gives it, rounded half up at the cent in exact decimals: an items' sum of
// four-place amounts ending in 5 at the third place (2.005) keeps its cent, where a binary double
// falls short of it (2.00499...) and would lose it. A text that is no number counts as zero.
dfe::Decimal Figura(const std::optional<QString>& valor)
{
    return dfe::Decimal::ler(valor.value_or(QString()).trimmed().toStdString())
        .value_or(dfe::Decimal())
        .arredondado(2);
}

QString Texto(const dfe::Decimal& v)
{
    return TextoFreteNFe(QString::fromStdString(v.formatar(2)).replace('.', ','));
}

QString Positivo(const std::optional<QString>& valor)
{
    const dfe::Decimal v = Figura(valor);
    return v.positivo() ? Texto(v) : QString();
}

} // namespace

FigurasImpostoNFe LerFigurasImpostoNFe(const QString& tabela, const QString& empresa, const QString& numero)
{
    FigurasImpostoNFe f;
    if (tabela != QLatin1String("venda") && tabela != QLatin1String("os"))
        return f;
    Connection& rede = QvDbGlobal().Rede;
    const QString onde = " where numero=" + ColocarAspas(numero) + " and empresa=" + ColocarAspas(empresa);
    const ResultSet cabecalho =
        rede.query("select ValorBCIcms,ValorIcms,ValorBCIcmsST,ValorIcmsST,total from " + tabela + onde);
    if (!cabecalho.rows.empty()) {
        const auto& l = cabecalho.rows[0];
        f.BaseIcms = Positivo(l[0]);
        f.ValorIcms = Positivo(l[1]);
        f.BaseIcmsSt = Positivo(l[2]);
        f.ValorIcmsSt = Positivo(l[3]);
        f.TotalNota = Positivo(l[4]);
    }
    const ResultSet ipi =
        rede.query("select coalesce(sum(vlipi),0) from " + tabela + "det" + onde + " and tipo<>'R'");
    f.ValorIpi = Texto(ipi.rows.empty() ? dfe::Decimal() : Figura(ipi.rows[0][0]));
    return f;
}

ComplementoIcmsNFe ComplementoDasFigurasNFe(const FigurasImpostoNFe& f)
{
    ComplementoIcmsNFe c;
    c.BaseIcms = TextoParaValor(f.BaseIcms);
    c.ValorIcms = TextoParaValor(f.ValorIcms);
    c.BaseIcmsSt = TextoParaValor(f.BaseIcmsSt);
    c.ValorIcmsSt = TextoParaValor(f.ValorIcmsSt);
    c.ValorIpi = TextoParaValor(f.ValorIpi);
    c.TotalNota = TextoParaValor(f.TotalNota);
    c.Frete = TextoParaValor(f.Frete);
    return c;
}
