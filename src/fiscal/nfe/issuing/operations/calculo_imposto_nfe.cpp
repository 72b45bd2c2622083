#include "fiscal/nfe/issuing/operations/calculo_imposto_nfe.h"

#include "core/db/qv_db.h"
#include "core/text/conversoes.h"
#include "fiscal/nfe/issuing/emissao_nfe.h"
#include "fiscal/nfe/issuing/operations/cadastro_nfe.h"
#include "platform/sql/connection.h"

namespace {

QString Positivo(const std::optional<QString>& valor)
{
    const double v = TextoParaValor(valor.value_or(QString()).replace('.', ','));
    return v > 0 ? TextoFreteNFe(QString::number(v, 'f', 2).replace('.', ',')) : QString();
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
    const ResultSet ipi = rede.query("select coalesce(sum(vlipi),0) from " + tabela + "det" + onde + " and tipo<>'R'");
    const double somaIpi = ipi.rows.empty() ? 0 : ipi.rows[0][0].value_or(QString()).toDouble();
    f.ValorIpi = TextoFreteNFe(QString::number(somaIpi, 'f', 2).replace('.', ','));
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
