#include "fiscal/nfce/preparo_emissao_nfce.h"

#include "core/config/config_flags.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/documents/document_counters.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/nfce/danfe_nfce.h"
#include "fiscal/nfce/documento_nfce.h"
#include "fiscal/nfce/impostos_item_nfce.h"
#include "fiscal/nfce/montar_nfce.h"
#include "fiscal/nfce/totais_nfce.h"
#include "fiscal/nfce/tributacao_nfce.h"
#include "platform/sql/transaction.h"

#include <optional>
#include <utility>

namespace {

Connection& RedePreparoNFCe()
{
    return QvDbGlobal().Rede;
}

bool AvisoPreparoNFCe(const QString& texto, const QString& titulo = QStringLiteral("Atenção"))
{
    MostrarMensagem(texto, titulo, "OK");
    return false;
}

} // namespace

bool PrepararEmissaoNFCe(DocumentoNFCe& doc, bool previa, bool numerar)
{
    Connection& rede = RedePreparoNFCe();
    const QString empresa = ColocarAspas(doc.Empresa);
    const QString numero = ColocarAspas(doc.Numero);
    const QString onde = " where empresa =" + empresa + " and numero=" + numero;

    // Items rewritten here make the loader's tax figures stale: the build computes them again.
    const std::optional<QString> ncmPadrao = std::exchange(doc.NcmPadraoCarregado, std::nullopt);
    if (AtualizarTributacaoItensVenda(doc.Empresa, doc.Numero, ncmPadrao ? &*ncmPadrao : nullptr))
        doc.ImpostosCalculados.reset();

    // The NCM of every item, the model and series of the movement, and what the checks below ask
    // of the items, in one reading. The NCM is 2 digits (services, no product), 8, or 9 (with the
    // EX). The sale's items are checked also for a service order, as the shop has always had it.
    // Of the items, in one pass over them (null without any): one without its PIS or COFINS code,
    // and, leaving out the items of kind "X" (as the server compares the kind), one with an ICMS
    // figure typed and one with none.
    const QString porRecno = " where recno=" + ColocarAspas(QString::number(doc.Recno));
    const QString icmsDigitado =
        "(coalesce(trim(ValorBCIcms),'')<>'' or coalesce(trim(ValorIcms),'')<>'' or "
        "coalesce(trim(ValorBCIcmsST),'')<>'' or coalesce(trim(ValorIcmsST),'')<>'')";
    // With them, what the build that follows reads of the nature, the note recorded, the sale's
    // sums and, while the loader's tax figures stand, the header's totals: each as the build reads
    // it, handed on to it.
    doc.PreparoLido.reset();
    const bool comCabecalho = doc.ImpostosCalculados.has_value();
    QStringList cabecalho;
    for (const QString& coluna : ColunasCabecalhoTotaisNFCe.split(','))
        cabecalho << "cab." + coluna;
    const QString itens = "(select max(piscst='' or piscst is null or cofcst='' or cofcst is null) "
                          "sempiscofins,max(tipo<>'X' and " +
                          icmsDigitado + ") digitados,max(tipo<>'X' and not " + icmsDigitado +
                          ") calculados from " + doc.Tabela + "det where numero=" + numero +
                          " and empresa=" + empresa + " and tipo<>'R') itens";
    const QString colunas =
        "select exists(select 1 from vendadet inner join estoque on estoque.codigo=vendadet.codigo and "
        "estoque.empresa=vendadet.empresa where numero=" +
        numero + " and vendadet.empresa=" + empresa +
        " and tipo<>'R' and (length(estoque.ncm) not in (2,8,9) or estoque.ncm is null)),(select modelo "
        "from " +
        doc.Tabela + porRecno + "),(select serie from " + doc.Tabela + porRecno +
        "),itens.sempiscofins,itens.digitados,itens.calculados," + ColunasNaturezaNFCe(doc) + "," +
        ColunasSomasNotaNFCe(doc) + (comCabecalho ? "," + cabecalho.join(',') : QString());
    const QString origem = " from " + itens +
                           (comCabecalho ? " left join " + doc.Tabela + " cab on cab.numero=" + numero +
                                               " and cab.empresa=" + empresa
                                         : QString());
    // The shop's options last, when their tables are there to be read with the rest.
    std::optional<ResultSet> comOpcoes =
        LeituraComOpcoesLojaNFCe(rede, colunas + "," + ColunasOpcoesLojaNFCe(doc) + origem);
    const ResultSet movimento = comOpcoes ? std::move(*comOpcoes) : rede.query(colunas + origem);
    const auto celula = [&movimento](size_t coluna) {
        return movimento.rows.empty() ? QString() : movimento.rows[0][coluna].value_or(QString()).trimmed();
    };
    if (!movimento.rows.empty()) {
        const auto& linha = movimento.rows[0];
        const auto texto = [&linha](size_t coluna) { return linha[coluna].value_or(QString()); };
        LeiturasPreparoNFCe lido;
        lido.Natureza = texto(6);
        lido.Autorizacao = texto(7);
        lido.FreteVenda = texto(8).toDouble();
        lido.TotalItens = texto(9).toDouble();
        lido.DescontoTotal = texto(10).toDouble();
        if (comCabecalho)
            lido.Cabecalho = CabecalhoTotaisDaLinhaNFCe(linha, 11);
        if (comOpcoes) {
            const size_t opcoes = 11 + (comCabecalho ? size_t(cabecalho.size()) : 0);
            OpcoesLojaDaLinhaNFCe([&texto, opcoes](int c) { return texto(opcoes + size_t(c)); }, lido);
        }
        doc.PreparoLido = std::move(lido);
    }
    if (celula(0) == "1")
        return AvisoPreparoNFCe(
            NomeUsuario +
            ", foi verificado na lista de itens da nota código(s) com o NCM/NBS diferente do permitido(2,8 "
            "ou "
            "9) ou em branco, Vá no cadastro de estoque localize o produto e na aba fiscal preencha ou "
            "corrija "
            "o NCM! em caso de ítem de Nota Fiscal Eletrônica NT 2010/001 Pág. 4 / 9 serviço ou ítem que não "
            "tenha produto (Ex. transferência de crédito, crédito do ativo imobilizado, etc.), informar o "
            "código "
            "00 (zeros) (v2.0). Operação abortada!");

    QString modelo = celula(1);
    const bool semModelo = modelo.isEmpty();
    if (semModelo) {
        modelo = QStringLiteral("65");
        if (!previa)
            ExecutaSql("update " + doc.Tabela + " set modelo=65" + onde, &rede);
    }
    if (celula(2).isEmpty()) {
        const QString serie =
            PrimeiroCampoSql("select serienotafiscal from empresa where descricao=" + empresa, &rede)
                .trimmed();
        if (!serie.isEmpty())
            ExecutaSql("update " + doc.Tabela + " set serie=" + ColocarAspas(serie) + onde, &rede);
    }
    doc.Modelo = modelo;
    if (previa)
        return true;

    // The model as the movement now has it: the one read, or the 65 just written.
    if (!semModelo && modelo != "65")
        return AvisoPreparoNFCe("O modelo precisa ser preenchido com 65!", "NFC-e");

    // Items with ICMS typed by hand among items computed by the system, and items without their
    // PIS or COFINS code.
    const bool semPisCofins = celula(3) == "1", digitados = celula(4) == "1", calculados = celula(5) == "1";
    if (digitados && calculados &&
        MostrarMensagem(
            NomeUsuario +
                ", NFce existem itens que foram preenchidos tributos manualmente e outros itens serão "
                "calculados automaticamente. Recomendamos preencher todos os tributos dos itens "
                "manualmente ou deixar que o sistema calcule todos automaticamente, deseja continuar?",
            "Responda-me", "?") != "SIM")
        return false;

    if (semPisCofins && ConfigAtiva("nfeexigepiscofins"))
        return AvisoPreparoNFCe(
            NomeUsuario + ", existem lançamentos sem definição de código Pis ou cofins, foi configurado que "
                          "não é possível emitir NFE sem esses códigos!");

    if (numerar)
        NumerarEmissaoNFCe(doc);
    return true;
}

void NumerarEmissaoNFCe(DocumentoNFCe& doc, const QString& contador, std::optional<int> codigoNumerico)
{
    // A note number only for a movement without one; drawn and written in one unit of work (the
    // caller's, when it has one open: the issue stores the signed note in the same unit).
    if (NumeradoNFCe(doc))
        return;
    Connection& rede = RedePreparoNFCe();
    const QString empresa = ColocarAspas(doc.Empresa);
    const QString onde = " where m.empresa =" + empresa + " and m.numero=" + ColocarAspas(doc.Numero);
    const QString modelo = !doc.Modelo.trimmed().isEmpty() ? doc.Modelo.trimmed()
                           : contador == "NFE"             ? QStringLiteral("55")
                                                           : QStringLiteral("65");
    RunInTransaction(rede, [&] {
        QString novo;
        ProximoNumeroDocumento(doc.Empresa, contador, doc.Tabela, {}, novo);
        const QString seis = ZerosEsquerda(SomenteNumeros(novo).toLongLong(), 6);
        const QString nf = ColocarAspas(seis);
        // The movement and its receivables (named after its number) in one statement: the outer
        // join writes a movement without receivables too, and no receivable when the movement is
        // not there. A movement without a number has no receivables of its own.
        const QString recebiveis = doc.Numero.trimmed().isEmpty()
                                       ? QString()
                                       : " left join recpag r on r.documento like " +
                                             ColocarAspas(doc.Numero.trimmed() + "%") +
                                             " and r.empresa=" + empresa;
        const QString codigo = codigoNumerico ? QString::number(*codigoNumerico) : QString();
        const QString cnf = codigoNumerico && doc.CodigoNumericoGravado != codigo
                                ? ",m.cnf=" + ColocarAspas(codigo)
                                : QString();
        // The same statement takes the company's lock the note's row is stored under (in the
        // unit of work this numbering joins).
        const quint64 achadas = rede.execute(
            "update " + doc.Tabela + " m" + recebiveis + JuncaoTravaEmpresaDanfe(doc.Empresa) + " set m.nf=" + nf +
            ",m.modelo=" + ColocarAspas(modelo) + ",m.tiponota='E'" + cnf +
            (recebiveis.isEmpty() ? QString() : ",r.nf=" + nf) + AtribuicaoTravaEmpresaDanfe() + onde);
        if (achadas > 0)
            EmpresaDanfeTravada(rede, doc.Empresa);
        doc.NumeroNF = seis;
    });
}
