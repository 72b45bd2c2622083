#include "fiscal/nfce/tributacao_nfce.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"

#include <QStringList>

namespace {

Connection& RedeTributacao()
{
    return QvDbGlobal().Rede;
}

// The CSOSN (last 3 characters of a code of 4 or more) or the CST (last 2 of a shorter code);
// `csosn` tells which. A code of one character matches nothing.
QString ParteCst(const QString& codigo, bool& csosn)
{
    const QString c = codigo.trimmed().toUpper();
    csosn = c.size() >= 4;
    if (csosn)
        return c.right(3);
    return c.size() >= 2 ? c.right(2) : QString();
}

bool Em(const QString& valor, std::initializer_list<const char*> lista)
{
    for (const char* v : lista)
        if (valor == QLatin1StringView(v))
            return true;
    return false;
}

QString NumeroTexto(const QString& s)
{
    return QString::number(s.trimmed().replace(',', '.').toDouble(), 'g', 15);
}

} // namespace

bool CstComSubstituicaoTributaria(const QString& codigo)
{
    bool csosn = false;
    const QString c = ParteCst(codigo, csosn);
    return csosn ? Em(c, {"201", "202", "203", "900"}) : Em(c, {"10", "30", "70", "90"});
}

bool CstIcmsCobradoAnteriormente(const QString& codigo)
{
    bool csosn = false;
    const QString c = ParteCst(codigo, csosn);
    return csosn ? c == "500" : c == "60";
}

bool CstSomaIcmsTotal(const QString& codigo)
{
    bool csosn = false;
    const QString c = ParteCst(codigo, csosn);
    return csosn ? c == "900" : Em(c, {"00", "10", "20", "40", "41", "50", "51", "70", "90"});
}

void AtualizarTributacaoItensVenda(const QString& empresa, const QString& numero)
{
    Connection& c = RedeTributacao();
    const QString ncmPadrao =
        PrimeiroCampoSql("select nfcencmpadraovenda from empresa inner join configfiscal on "
                         "configfiscal.id_empresa=empresa.recno where empresa.descricao=" +
                             ColocarAspas(empresa),
                         &c)
            .trimmed();
    RunInTransaction(c, [&] {
        Dataset itens;
        if (!AbrirSql(
                itens, &c,
                "select recno,codigo,empresa,icms,sittrib,ClassificacaoFiscal,ReducaoBase from vendadet "
                "where numero=" +
                    ColocarAspas(numero) + " and empresa=" + ColocarAspas(empresa)))
            return;
        for (itens.first(); !itens.eof(); itens.next()) {
            const QString codigo = itens.fieldByName("codigo").asString();
            const QString empresaItem = itens.fieldByName("empresa").asString();
            Dataset produto;
            if (!AbrirSql(produto, &c,
                          "select icms,tributaria,tributariaconsumidor,reducaobase,ClassificacaoFiscal,ncm,"
                          "tipoproduto from estoque where codigo=" +
                              ColocarAspas(codigo) + " and empresa=" + ColocarAspas(empresaItem)) ||
                produto.isEmpty())
                continue;
            const QString ncm = produto.fieldByName("ncm").asString().trimmed();
            if (!ncmPadrao.isEmpty() &&
                produto.fieldByName("tipoproduto").asString().toLower() == "produto" && ncm.size() != 8)
                c.execute("update estoque set ncm=" + ColocarAspas(ncmPadrao) + " where empresa=" +
                          ColocarAspas(empresaItem) + " and codigo=" + ColocarAspas(codigo));
            QString tributo = produto.fieldByName("tributariaconsumidor").asString().trimmed();
            if (tributo.isEmpty())
                tributo = produto.fieldByName("tributaria").asString().trimmed();
            QString icms = produto.fieldByName("icms").asString();
            QString reducao = produto.fieldByName("reducaobase").asString();
            const QString porTributo =
                "select icms,reducao from tributo where codigo=" + ColocarAspas(tributo);
            ResultSet t = c.query(porTributo + " and empresa=" + ColocarAspas(empresa) + " limit 1");
            if (t.rows.empty())
                t = c.query(porTributo + " limit 1");
            if (!t.rows.empty()) {
                icms = t.rows[0][0].value_or(QString());
                reducao = t.rows[0][1].value_or(QString());
            }
            QStringList mudancas;
            if (NumeroTexto(itens.fieldByName("icms").asString()) != NumeroTexto(icms))
                mudancas << "icms=" + ColocarAspas(NumeroTexto(icms));
            if (itens.fieldByName("sittrib").asString() != tributo)
                mudancas << "sittrib=" + ColocarAspas(tributo);
            if (itens.fieldByName("ClassificacaoFiscal").asString().trimmed().isEmpty() &&
                !produto.fieldByName("ClassificacaoFiscal").asString().trimmed().isEmpty())
                mudancas << "ClassificacaoFiscal=" +
                                ColocarAspas(produto.fieldByName("ClassificacaoFiscal").asString());
            if (NumeroTexto(itens.fieldByName("ReducaoBase").asString()) != NumeroTexto(reducao))
                mudancas << "reducaobase=" + ColocarAspas(NumeroTexto(reducao));
            if (!mudancas.isEmpty())
                c.execute("update vendadet set " + mudancas.join(',') +
                          " where recno=" + ColocarAspas(itens.fieldByName("recno").asString()));
        }
    });
}

OpcoesBaseCalculoNFe& OpcoesBaseCalculoNFeGlobal()
{
    static OpcoesBaseCalculoNFe opcoes;
    return opcoes;
}

void CarregarOpcoesBaseCalculoNFe(const QString& empresa, const QString& numero, const QString& tabelaDada)
{
    OpcoesBaseCalculoNFe& o = OpcoesBaseCalculoNFeGlobal();
    Connection& c = RedeTributacao();
    // The table name goes into the statement as a name: only the two movement tables.
    const QString tabela =
        tabelaDada.trimmed().toLower() == "os" ? QStringLiteral("os") : QStringLiteral("venda");
    QString cliente;
    Dataset mov;
    if (AbrirSql(mov, &c,
                 "select cliente,frete,acrescimototal,importacao from " + tabela +
                     " where empresa=" + ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero)) &&
        !mov.isEmpty()) {
        o.FreteMovimento = mov.fieldByName("frete").asFloat();
        o.AcrescimoMovimento = mov.fieldByName("acrescimototal").asFloat();
        o.ImportacaoMovimento = mov.fieldByName("importacao").asFloat();
        cliente = mov.fieldByName("cliente").asString();
    }
    Dataset emp;
    if (AbrirSql(emp, &c,
                 "select regimesimplesnormal,empresasimplesnacional,RelacaoAtividadeIpiBaseIcms,"
                 "atividadenfeipibaseicms,NfeBaseCalculoComIpi,siglaestado,CalcularReducaoIcmsCpf,"
                 "nfebasecalculocomfrete,NfeBaseCalculoComAcrescimo,calcularicmsretido,"
                 "NfeCalcImportacaoAlternativo,nfedestacaricmsnormal,nfeobservacaopadrao from empresa where "
                 "descricao=" +
                     ColocarAspas(empresa)) &&
        !emp.isEmpty()) {
        // Exactly "T": a lower-case t is not a yes.
        const auto t = [&](const char* campo) { return emp.fieldByName(campo).asString() == "T"; };
        o.RegimeSimplesNormal = t("regimesimplesnormal");
        o.EmpresaSimplesNacional = t("empresasimplesnacional");
        o.BaseCalculoComIpi = t("NfeBaseCalculoComIpi");
        o.BaseCalculoComFrete = t("nfebasecalculocomfrete");
        o.BaseCalculoComAcrescimo = t("NfeBaseCalculoComAcrescimo");
        o.CalcularIcmsRetido = t("calcularicmsretido");
        o.CalcImportacaoAlternativo = t("NfeCalcImportacaoAlternativo");
        o.DestacarIcmsNormal = t("nfedestacaricmsnormal");
        o.ObservacaoPadrao = t("nfeobservacaopadrao");
        o.CalcularReducaoIcmsCpf = t("CalcularReducaoIcmsCpf");
        o.UfEmpresa = emp.fieldByName("siglaestado").asString();
        o.AtividadeIpiBaseIcms = t("atividadenfeipibaseicms");
        o.RelacaoAtividadeIpiBaseIcms =
            o.AtividadeIpiBaseIcms ? emp.fieldByName("RelacaoAtividadeIpiBaseIcms").asString() : QString();
    }
    o.ClienteComCpf = false;
    o.AtividadeNaRelacao = false;
    o.UfCliente.clear();
    if (QStringList{"VN", "OS", "OP"}.contains(numero.left(2))) {
        Dataset cli;
        if (AbrirSql(cli, &c,
                     "select cpf,uf,atividade from cliente where fantasia=" + ColocarAspas(cliente)) &&
            !cli.isEmpty() && !SomenteNumeros(cli.fieldByName("cpf").asString()).trimmed().isEmpty()) {
            o.ClienteComCpf = true;
            o.UfCliente = cli.fieldByName("uf").asString();
            QStringList palavras = cli.fieldByName("atividade").asString().toLower().split(' ');
            for (QString& p : palavras)
                if (!p.isEmpty())
                    p[0] = p[0].toUpper();
            o.AtividadeNaRelacao = o.RelacaoAtividadeIpiBaseIcms.contains("(" + palavras.join(' ') + ")");
        }
    }
    o.MvaEstado = PrimeiroCampoSql("select mva from estado where codigo=" + ColocarAspas(o.UfCliente), &c);
}
