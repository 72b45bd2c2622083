#include "fiscal/nfce/tributacao_nfce.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/documents/precos_venda.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"

#include <QStringList>

namespace {

Connection& RedeTributacao()
{
    return QvDbGlobal().Rede;
}

QString NumeroTexto(const QString& s)
{
    return QString::number(s.trimmed().replace(',', '.').toDouble(), 'g', 15);
}

} // namespace

bool CstIcmsCobradoAnteriormente(const QString& codigo)
{
    // A CSOSN is the last 3 characters of a code of 4 or more, a CST the last 2 of a shorter one.
    const QString c = codigo.trimmed().toUpper();
    return c.size() >= 4 ? c.right(3) == "500" : c.size() >= 2 && c.right(2) == "60";
}

void AtualizarTributacaoItensVenda(const QString& empresa, const QString& numero)
{
    // The sale's total discount spread over its items first, as the note shows it per item.
    RatearDesconto(empresa, numero);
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
