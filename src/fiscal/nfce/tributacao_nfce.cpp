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

bool AtualizarTributacaoItensVenda(const QString& empresa, const QString& numero,
                                   const QString* ncmPadraoLido)
{
    // The sale's total discount spread over its items first, as the note shows it per item.
    const bool mudou = RatearDesconto(empresa, numero);
    Connection& c = RedeTributacao();
    // The company's default NCM read apart: a shop that never had the NFC-e's settings table (one
    // issuing through SAT) reads none, where joined to the items' read it would stop the refresh.
    const QString ncmPadrao =
        ncmPadraoLido ? ncmPadraoLido->trimmed()
                      : PrimeiroCampoSql("select nfcencmpadraovenda from empresa inner join configfiscal on "
                                         "configfiscal.id_empresa=empresa.recno where empresa.descricao=" +
                                             ColocarAspas(empresa),
                                         &c)
                            .trimmed();
    Dataset itens;
    if (!AbrirSql(itens, &c,
                  "select recno,codigo,empresa,icms,sittrib,ClassificacaoFiscal,ReducaoBase from vendadet "
                  "where numero=" +
                      ColocarAspas(numero) + " and empresa=" + ColocarAspas(empresa)))
        return mudou;
    // The products and the tax codes are read once for the whole sale, not once per item.
    const ProdutosMovimentoNFCe produtos(
        c,
        QStringLiteral(
            "icms,tributaria,tributariaconsumidor,reducaobase,ClassificacaoFiscal,ncm,tipoproduto"),
        QStringLiteral("vendadet"), empresa, numero, false);
    const auto tributoDoProduto = [](const QHash<QString, QString>& produto) {
        const QString consumidor = produto.value("tributariaconsumidor").trimmed();
        return consumidor.isEmpty() ? produto.value("tributaria").trimmed() : consumidor;
    };
    // Each code's row of the company, else its first row of any company, as the server compares
    // the codes (case and trailing blanks aside).
    QHash<QString, std::optional<std::pair<QString, QString>>> tributos;
    {
        QStringList codigos, literais;
        for (itens.first(); !itens.eof(); itens.next())
            if (const QHash<QString, QString>* produto =
                    produtos.produto(itens.fieldByName("codigo").asString()))
                if (const QString t = tributoDoProduto(*produto); !codigos.contains(t)) {
                    codigos << t;
                    literais << ColocarAspas(t);
                }
        if (!codigos.isEmpty()) {
            const ResultSet t = c.query("select codigo,empresa,icms,reducao from tributo where codigo in (" +
                                        literais.join(',') + ") order by recno");
            QHash<QString, std::pair<QString, QString>> daEmpresa, primeiro;
            const QString chaveEmpresa = ProdutosMovimentoNFCe::Chave(empresa);
            for (const auto& linha : t.rows) {
                const QString codigo = ProdutosMovimentoNFCe::Chave(linha[0].value_or(QString()));
                const std::pair valores(linha[2].value_or(QString()), linha[3].value_or(QString()));
                if (!primeiro.contains(codigo))
                    primeiro.insert(codigo, valores);
                if (linha[1] && ProdutosMovimentoNFCe::Chave(*linha[1]) == chaveEmpresa &&
                    !daEmpresa.contains(codigo))
                    daEmpresa.insert(codigo, valores);
            }
            for (const QString& codigo : codigos) {
                const QString chave = ProdutosMovimentoNFCe::Chave(codigo);
                tributos.insert(codigo, daEmpresa.contains(chave)  ? std::optional(daEmpresa.value(chave))
                                        : primeiro.contains(chave) ? std::optional(primeiro.value(chave))
                                                                   : std::nullopt);
            }
        }
    }
    QStringList alteracoes;
    for (itens.first(); !itens.eof(); itens.next()) {
        const QString codigo = itens.fieldByName("codigo").asString();
        const QString empresaItem = itens.fieldByName("empresa").asString();
        const QHash<QString, QString>* produto = produtos.produto(codigo);
        if (!produto)
            continue;
        const QString ncm = produto->value("ncm").trimmed();
        if (!ncmPadrao.isEmpty() && produto->value("tipoproduto").toLower() == "produto" && ncm.size() != 8)
            alteracoes << "update estoque set ncm=" + ColocarAspas(ncmPadrao) +
                              " where empresa=" + ColocarAspas(empresaItem) +
                              " and codigo=" + ColocarAspas(codigo);
        const QString tributo = tributoDoProduto(*produto);
        QString icms = produto->value("icms");
        QString reducao = produto->value("reducaobase");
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
        if (!mudancas.isEmpty())
            alteracoes << "update vendadet set " + mudancas.join(',') +
                              " where recno=" + ColocarAspas(itens.fieldByName("recno").asString());
    }
    // A sale whose items already follow the registry writes nothing and opens no unit.
    if (alteracoes.isEmpty())
        return mudou;
    RunInTransaction(c, [&] {
        for (const QString& sql : alteracoes)
            c.execute(sql);
    });
    return true;
}
