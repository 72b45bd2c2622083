/*
 * Turns a loaded movement into the NFC-e document model. MontarNFCe fills identification, download
 * parties, issuer, recipient and items in that order, taking most values from the document and its
 * Partes, and the rest from queries on the shared Rede connection. It only reads the database. The
 * first rule that fails shows a message and ends the build with false. The small helpers above it
 * convert text, dates and amounts to the model's types.
 */
#include "fiscal/nfce/montar_nfce.h"

#include "core/config/config_flags.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "fiscal/nfce/documento_nfce.h"
#include "fiscal/nfe/model/nfe.h"
#include "platform/sql/dataset.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

Connection& RedeMontarNFCe()
{
    return QvDbGlobal().Rede;
}

// Texts passed here start with a comma because the user's name is put in front. It returns false
// so a caller can show the message and leave in one statement.
bool RecusaMontarNFCe(const QString& texto)
{
    MostrarMensagem(NomeUsuario + texto, "Atenção", "OK");
    return false;
}

std::string Std(const QString& texto)
{
    return texto.toStdString();
}

std::string Digitos(const QString& texto)
{
    return Std(SomenteNumeros(texto).trimmed());
}

// Money and quantities go into the model with four decimals, as the note keeps them.
nfe::Decimal Quatro(double valor)
{
    // Fixed notation never yields an exponent, and the number of decimals is constant: 2.5 becomes
    // "2.5000".
    return nfe::Decimal(QString::number(valor, 'f', 4).toStdString());
}

nfe::DataHora DataHoraDe(const QDateTime& momento)
{
    nfe::DataHora d;
    d.ano = momento.date().year();
    d.mes = momento.date().month();
    d.dia = momento.date().day();
    d.hora = momento.time().hour();
    d.minuto = momento.time().minute();
    d.segundo = momento.time().second();
    return d;
}

// Tries the formats in order, and each must match the whole text, so a shorter one cannot accept a
// longer value and drop its time. A date alone gives midnight; text matching none gives an invalid
// QDateTime.
QDateTime LerDataHora(const QString& texto)
{
    for (const char* formato :
         {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "yyyy-MM-dd HH:mm:ss"})
        if (const QDateTime d = QDateTime::fromString(texto.trimmed(), QString::fromLatin1(formato));
            d.isValid())
            return d;
    return {};
}

// Tail of the NCM refusal; it begins in mid-sentence because the caller puts the item's code and
// the size problem before it.
const QString NcmForaDoTamanho =
    " ou em branco, Vá no cadastro de estoque localize o produto e na aba fiscal preencha ou corrija o NCM! "
    "em caso de ítem de Nota Fiscal Eletrônica NT 2010/001 Pág. 4 / 9 serviço ou ítem que não tenha produto "
    "(Ex. "
    "transferência de crédito, crédito do ativo imobilizado, etc.), informar o código 00 (zeros) (v2.0). "
    "Operação abortada!";

} // namespace

// The note is emptied first, so nothing from an earlier build remains. On false it may be partly
// filled, so a caller must use it only after true.
bool MontarNFCe(const DocumentoNFCe& doc, nfe::TNFe& nota, bool previa)
{
    using namespace nfe;
    Connection& rede = RedeMontarNFCe();
    const ContextoNFCe& p = doc.Partes;
    const QString empresa = ColocarAspas(doc.Empresa);
    const QString numero = ColocarAspas(doc.Numero);
    nota.Limpar();

    // Identification. An NFC-e is a receipt for a final consumer present, without freight.
    nota.Ide.mod = 65;
    nota.Ide.natOp =
        Std(PrimeiroCampoSql("select descricao from natureza where codigo=" + ColocarAspas(doc.Cfop), &rede));
    // The number may be stored with leading zeros: "000123" becomes 123.
    nota.Ide.nNF = int(SomenteNumeros(doc.NumeroNF).toLongLong());
    nota.Ide.cNF = doc.CodigoNumerico.trimmed().toInt();
    // A blank, zero or non-numeric series becomes 1.
    nota.Ide.serie = std::max(1, doc.Serie.trimmed().toInt());
    // A preview shows the movement's own issue time, while a real issue takes the clock at the
    // moment of building.
    nota.Ide.dEmi = DataHoraDe(previa ? LerDataHora(doc.DataHoraEmissao) : QDateTime::currentDateTime());
    nota.Ide.dSaiEnt = DataHoraDe(LerDataHora(doc.DataSaida));
    // The IBGE city code starts with the two digits of its state: 3550308 gives 35.
    nota.Ide.cUF = QString::number(p.CodigoCidadeEmitente).left(2).toInt();
    nota.Ide.cMunFG = p.CodigoCidadeEmitente;
    // The first two characters of the movement's number decide the direction: "CP000123" is an
    // entry. The size test is needed because an empty or one-letter prefix could also be found
    // inside the list.
    nota.Ide.tpNF = QStringLiteral("CP,DV,EI,CC").contains(doc.Numero.left(2)) && doc.Numero.size() >= 2
                        ? tnEntrada
                        : tnSaida;
    nota.Ide.tpImp = tiNFCe;
    nota.Ide.indFinal = cfConsumidorFinal;
    nota.Ide.indPres = pcPresencial;
    nota.Transp.modFrete = mfSemFrete;

    // The parties allowed to download the XML: one is required unless the sale is issued at its end.
    for (const QString& leitor : p.LeitoresXml)
        if (!leitor.trimmed().isEmpty())
            nota.autXML.New().CNPJCPF = Std(leitor.trimmed());
    if (nota.autXML.Count() == 0 && !ConfigLocalAtiva("emitirnfcefinalvenda")) {
        MostrarMensagem("Deve ser identificado por CPF uma entidade que poderá realizar o download do XML!",
                        "Atenção!", "OK");
        return false;
    }

    // Issuer.
    nota.Emit.CNPJCPF = Digitos(p.CnpjEmitente);
    // The word has to be kept here, since reducing it to digits would leave an empty registration.
    nota.Emit.IE = p.IeEmitente.contains("ISENTO") ? "ISENTO" : Digitos(p.IeEmitente);
    nota.Emit.xNome = Std(p.RazaoSocialEmitente);
    nota.Emit.xFant = Std(p.FantasiaEmitente);
    nota.Emit.EnderEmit.fone = Std(p.TelefoneEmitente);
    nota.Emit.EnderEmit.CEP = SomenteNumeros(p.CepEmitente).toInt();
    nota.Emit.EnderEmit.xLgr = Std(p.EnderecoEmitente);
    nota.Emit.EnderEmit.nro = Std(p.NumeroEmitente);
    nota.Emit.EnderEmit.xCpl = Std(p.ComplementoEmitente);
    nota.Emit.EnderEmit.xBairro = Std(p.BairroEmitente);
    nota.Emit.EnderEmit.cMun = p.CodigoCidadeEmitente;
    nota.Emit.EnderEmit.xMun = Std(p.CidadeEmitente);
    nota.Emit.EnderEmit.UF = Std(p.UfEmitente);
    const ResultSet emp =
        rede.query("select CodigoCnae,inscricaomunicipal from empresa where descricao=" + empresa);
    // Without a matching company row, CNAE and municipal registration stay as the clearing left
    // them.
    if (!emp.rows.empty()) {
        nota.Emit.CNAE = Std(emp.rows[0][0].value_or(QString()).trimmed());
        nota.Emit.IM = Std(emp.rows[0][1].value_or(QString()).trimmed());
    }
    // Any value other than "1" or "2", blank included, counts as the normal regime.
    nota.Emit.CRT = p.Crt == "1"   ? crtSimplesNacional
                    : p.Crt == "2" ? crtSimplesExcessoReceita
                                   : crtRegimeNormal;

    // Recipient: a consumer, never a taxpayer in an NFC-e.
    nota.Dest.CNPJCPF =
        !Digitos(p.CnpjDestinatario).empty() ? Digitos(p.CnpjDestinatario) : Digitos(p.CpfDestinatario);
    nota.Dest.indIEDest = inNaoContribuinte;
    nota.Dest.xNome = Std(p.NomeDestinatario);
    nota.Dest.email = Std(p.EmailDestinatario);
    nota.Dest.EnderDest.CEP = SomenteNumeros(p.CepDestinatario).toInt();
    nota.Dest.EnderDest.xLgr = Std(p.EnderecoDestinatario);
    nota.Dest.EnderDest.nro = Std(p.NumeroDestinatario);
    nota.Dest.EnderDest.xBairro = Std(p.BairroDestinatario);
    nota.Dest.EnderDest.cMun = p.CodigoCidadeDestinatario;
    nota.Dest.EnderDest.xMun = Std(p.CidadeDestinatario);
    nota.Dest.EnderDest.UF = Std(p.UfDestinatario);
    nota.Dest.EnderDest.fone = Std(p.TelefoneDestinatario);

    // Items.
    const double descontoTotal = TextoParaValor(PrimeiroCampoSql(
        "select descontototal from " + doc.Tabela + " where numero=" + numero + " and empresa=" + empresa,
        &rede));
    // The order becomes a bare column name in the SQL, so only a plain identifier is accepted.
    // Something like "codigo desc" falls back to codigo. This order also decides the item numbers
    // in the note.
    const QString ordem = doc.Ordem.trimmed().isEmpty() ? QStringLiteral("codigo") : doc.Ordem.trimmed();
    Dataset itens;
    AbrirSql(itens, &rede,
             "select * from " + doc.Tabela + "det where numero=" + numero + " and empresa=" + empresa +
                 " and tipo<>'R' order by " +
                 (ordem.contains(QRegularExpression("^[A-Za-z_][A-Za-z0-9_]*$")) ? ordem
                                                                                 : QStringLiteral("codigo")));
    const bool codigoFornecedor = ConfigAtiva("nfceenviarcodfornecedor");
    int sequencia = 0;
    for (itens.first(); !itens.eof(); itens.next()) {
        // Both helpers read the row the dataset currently stands on.
        const auto campo = [&itens](const char* nome) {
            return TextoCampo(itens, QString::fromLatin1(nome));
        };
        const auto valor = [&itens](const char* nome) {
            return itens.fieldByName(QString::fromLatin1(nome)).asFloat();
        };
        const QString codigo = campo("codigo");
        const double vlDesconto = valor("vldesconto");
        // Either kind of discount is accepted alone. With 10.00 on the header, the first item that
        // has a discount of its own stops the build.
        if (descontoTotal > 0 && vlDesconto > 0)
            return RecusaMontarNFCe(
                ", quando houver desconto ele deve ser informado no item ou no total da nota nao "
                "pode ser lançado nas 2 situações. Operação abortada!");
        // Without this option a blank CFOP passes, and the item takes the document's CFOP further
        // down.
        if (campo("natureza").trimmed().isEmpty() && ConfigAtiva("cfopobrigatorionositens"))
            return RecusaMontarNFCe(", informe CFOP do item " + ColocarAspas(campo("descricao")) +
                                    " ou configure a opção \"Obrigatório preenchimento do CFOP dos itens nas "
                                    "movimentações pertinentes. Operação abortada!");
        if (campo("sittrib").trimmed().isEmpty())
            return RecusaMontarNFCe(", Verifique o ítem de código interno [" + codigo +
                                    "] ele está sem o código tributário! Operação abortada!");

        // The item joins the note here, so the NCM refusal below leaves it in the note.
        TDetCollectionItem& det = nota.Det.New();
        TProd& prod = det.Prod;
        // Numbers run from 1 without gaps, as the query has already left out the rows of kind "R".
        prod.nItem = ++sequencia;
        prod.cProd = Std(codigo);
        prod.CFOP = Digitos(!campo("natureza").trimmed().isEmpty() ? campo("natureza") : doc.Cfop);

        // The supplier's code is the GTIN only when it is one: 8 digits or more, digits alone, not
        // a serial of the product, and the shop sends it.
        const QString gtin = campo("codigofornecedor").trimmed();
        // A code registered as a serial of this same product identifies one unit, not the product.
        // The search is limited to the company when the document has one.
        const bool ehSerial =
            !gtin.isEmpty() && !rede.query("select recno from seriecp where codigobarra=" +
                                           ColocarAspas(gtin) + " and codigo=" + ColocarAspas(codigo) +
                                           (doc.Empresa.isEmpty() ? QString() : " and empresa=" + empresa))
                                    .rows.empty();
        // "7891234567895" passes, while "ABC12345678" and "1234567" do not; those send the literal
        // "SEM GTIN" that the layout uses for products without a code.
        const bool ehGtin = codigoFornecedor && !ehSerial && gtin.size() >= 8 && SomenteNumeros(gtin) == gtin;
        prod.cEAN = prod.cEANTrib = ehGtin ? Std(gtin) : std::string("SEM GTIN");

        prod.xProd = Std(campo("descricao"));
        det.infAdProd = Std(campo("detalhada"));
        if (vlDesconto > 0)
            prod.vDesc = Quatro(vlDesconto);
        // The commercial and the taxable unit are the same here, so quantity, unit and price are
        // each written to both.
        prod.qCom = prod.qTrib = Quatro(valor("qtde"));
        prod.uCom = prod.uTrib = Std(campo("unidade"));
        prod.vUnCom = prod.vUnTrib = Quatro(valor("PrecoVenda"));
        const double acrescimo = valor("vlacrescimo");
        // The stored total already has the discount taken off and the surcharge added, and both go
        // into fields of their own, so they are undone to reach the gross value. With total 95,
        // discount 10 and surcharge 5, vProd is 95 + 10 - 5 = 100, and 100 - 10 + 5 gives the 95
        // again.
        prod.vProd = Quatro(valor("total") + vlDesconto - (acrescimo > 0 ? acrescimo : 0));
        if (acrescimo > 0)
            prod.vOutro = Quatro(acrescimo);
        prod.indTot = itSomaTotalNFe;
        // Item freight is written only when the document marks its freight as read-only.
        if (doc.FreteSomenteLeitura && valor("valorfrete") > 0)
            prod.vFrete = Quatro(valor("valorfrete"));

        Dataset produto;
        // The product is looked up under the document's company; NCM, CEST and benefit code are
        // filled only when it is found there.
        if (AbrirSql(produto, &rede,
                     "select ncm,CEST,cBenef,tipoproduto from estoque where codigo=" + ColocarAspas(codigo) +
                         " and empresa=" + empresa) &&
            !produto.isEmpty()) {
            const QString ncm = SomenteNumeros(TextoCampo(produto, "ncm"));
            prod.NCM = Std(ncm);
            if (!TextoCampo(produto, "CEST").trimmed().isEmpty())
                prod.CEST = Digitos(TextoCampo(produto, "CEST"));
            if (!TextoCampo(produto, "cBenef").trimmed().isEmpty())
                prod.cBenef = Std(TextoCampo(produto, "cBenef").trimmed());
            const QString tipo = TextoCampo(produto, "tipoproduto");
            const bool servico = tipo == "Serviço" || tipo == "Locação";
            // The size is measured on digits alone, so "8471.30.12" counts as 8. A blank NCM has
            // size 0 and is refused, except for services and rentals, which skip this check.
            if (!servico && ncm.size() != 2 && ncm.size() != 8 && ncm.size() != 9)
                return RecusaMontarNFCe(
                    ", Verifique o item de código interno [" + codigo +
                    "] ele está com o tamanho do código NCM diferente do permitido(2 ou 8)" +
                    NcmForaDoTamanho);
        }
    }
    return true;
}
