#include "fiscal/nfce/tributacao_nfce.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/documents/precos_venda.h"
#include "core/text/conversoes.h"
#include "fiscal/nfce/produtos_movimento_nfce.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"

#include <QHash>
#include <QStringList>
#include <optional>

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

bool AtualizarTributacaoItensVenda(const QString& empresa, const QString& numero)
{
    // The sale's total discount spread over its items first, as the note shows it per item.
    bool mudou = RatearDesconto(empresa, numero);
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
        // The products and the tax codes are read once for the whole sale, not once per item.
        const ProdutosMovimentoNFCe produtos(
            c, QStringLiteral("icms,tributaria,tributariaconsumidor,reducaobase,ClassificacaoFiscal,ncm,tipoproduto"),
            QStringLiteral("vendadet"), empresa, numero, false);
        QHash<QString, std::optional<std::pair<QString, QString>>> tributos;
        for (itens.first(); !itens.eof(); itens.next()) {
            const QString codigo = itens.fieldByName("codigo").asString();
            const QString empresaItem = itens.fieldByName("empresa").asString();
            const QHash<QString, QString>* produto = produtos.produto(codigo);
            if (!produto)
                continue;
            const QString ncm = produto->value("ncm").trimmed();
            if (!ncmPadrao.isEmpty() && produto->value("tipoproduto").toLower() == "produto" && ncm.size() != 8) {
                mudou = true;
                c.execute("update estoque set ncm=" + ColocarAspas(ncmPadrao) + " where empresa=" +
                          ColocarAspas(empresaItem) + " and codigo=" + ColocarAspas(codigo));
            }
            QString tributo = produto->value("tributariaconsumidor").trimmed();
            if (tributo.isEmpty())
                tributo = produto->value("tributaria").trimmed();
            QString icms = produto->value("icms");
            QString reducao = produto->value("reducaobase");
            if (!tributos.contains(tributo)) {
                const QString porTributo = "select icms,reducao from tributo where codigo=" + ColocarAspas(tributo);
                ResultSet t = c.query(porTributo + " and empresa=" + ColocarAspas(empresa) + " limit 1");
                if (t.rows.empty())
                    t = c.query(porTributo + " limit 1");
                tributos.insert(tributo, t.rows.empty() ? std::nullopt
                                                        : std::optional(std::pair(t.rows[0][0].value_or(QString()),
                                                                                  t.rows[0][1].value_or(QString()))));
            }
            if (const auto& t = tributos.value(tributo)) {
                icms = t->first;
                reducao = t->second;
            }
            QStringList mudancas;
            if (NumeroTexto(itens.fieldByName("icms").asString()) != NumeroTexto(icms))
                mudancas << "icms=" + ColocarAspas(NumeroTexto(icms));
            if (itens.fieldByName("sittrib").asString() != tributo)
                mudancas << "sittrib=" + ColocarAspas(tributo);
            if (itens.fieldByName("ClassificacaoFiscal").asString().trimmed().isEmpty() &&
                !produto->value("classificacaofiscal").trimmed().isEmpty())
                mudancas << "ClassificacaoFiscal=" + ColocarAspas(produto->value("classificacaofiscal"));
            if (NumeroTexto(itens.fieldByName("ReducaoBase").asString()) != NumeroTexto(reducao))
                mudancas << "reducaobase=" + ColocarAspas(NumeroTexto(reducao));
            if (!mudancas.isEmpty()) {
                mudou = true;
                c.execute("update vendadet set " + mudancas.join(',') +
                          " where recno=" + ColocarAspas(itens.fieldByName("recno").asString()));
            }
        }
    });
    return mudou;
}
