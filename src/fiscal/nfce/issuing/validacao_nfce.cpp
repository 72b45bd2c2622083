/*
 * Gathers what would stop an NFC-e into a list of Portuguese lines, then handles the talk with the
 * SEFAZ status service and the user. ProblemasEmissaoNFCe reads the company, settings, movement
 * and item rows through one query helper and appends a line per finding instead of stopping at the
 * first. PendenciasNFCeVenda reuses that list with an empty movement number and adds the
 * certificate, environment and product checks, while ValidarEmpresaNFCe reduces it to a yes or no
 * with an optional message. No state is kept here between calls, so each call reads the database
 * again. The contingency question rests on StatusServicoRespondeNFCe, which blocks the calling
 * thread while it retries.
 */
#include "fiscal/nfce/issuing/validacao_nfce.h"

#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/issuing/config_fiscal.h"
#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "fiscal/nfe/webservices/web_services.h"
#include "platform/sql/clock.h"

namespace {

// A missing row, a missing column, a null and a text of spaces all come back as the same empty
// string. Callers can therefore index a result without testing its size, and must look at
// `rows.empty()` themselves when the absence of a row needs its own message.
QString Celula(const ResultSet& rs, size_t linha, size_t coluna)
{
    return linha < rs.rows.size() && coluna < rs.rows[linha].size()
               ? rs.rows[linha][coluna].value_or(QString()).trimmed()
               : QString();
}

// A lookup that fails to run counts as blank columns.
ResultSet ConsultaValidacaoNFCe(const QString& sql)
{
    try {
        return QvDbGlobal().Rede.query(sql);
    } catch (const SqlError&) {
        // The result has no rows, so a failed read ends in the same lines as a row that is not
        // there. Only SqlError is absorbed; any other exception leaves the function.
        return {};
    }
}

// Looks at the first character only: "1102" gives "1", which is in the list, and "5102" gives "5",
// which is not. The emptiness test has to come first, because every string contains the empty
// string and a blank nature would otherwise count as an entry.
bool NaturezaDeEntrada(const QString& natureza)
{
    return !natureza.isEmpty() && QStringLiteral("1,2,3").contains(natureza.left(1));
}

} // namespace

QString ProblemasEmissaoNFCe(const QString& empresa, const QString& numero)
{
    QStringList p;
    const QString E = empresa, N = numero, qE = ColocarAspas(empresa), qN = ColocarAspas(numero);

    // The company's NFC-e settings row gives the tax regime; without it the NFC-e was never set up.
    const ResultSet cfg = ConsultaValidacaoNFCe("select configfiscal.crt from configfiscal inner join "
                                                "empresa on empresa.recno=configfiscal.id_empresa "
                                                "where empresa.descricao=" +
                                                qE);
    // Stays blank when there is no settings row, so neither regime comparison in the item loop
    // applies and the missing configuration is reported once.
    QString crt;
    if (cfg.rows.empty())
        p << "O sistema não foi configurado para emissão de nota, vá no movimento e abra a tela da NFCe para "
             "realizar a configuração da mesma, lembre-se que antes disso deve ter instalado no seu "
             "computador o "
             "certificado válido e ter solicitado na SEFAZ a sua liberação para a emissão de NFCe com isso "
             "será "
             "fornecido dois códigos[ID CSC e CSC] que devem ser preenchido no sistema, na parte de cadastro "
             "de "
             "sua empresa!";
    else
        crt = Celula(cfg, 0, 0); // "1" Simples Nacional, "3" regime normal

    // The prefix picks the header table, and the item table is that name plus "det": "vn-15"
    // becomes "VN" and leads to `venda` and `vendadet`. With any other prefix `cab` is blank and
    // the whole movement part is skipped, which PendenciasNFCeVenda relies on when it passes no
    // number.
    const QString prefixo = numero.left(2).toUpper();
    const QString cab = prefixo == "VN"   ? QStringLiteral("venda")
                        : prefixo == "OS" ? QStringLiteral("os")
                                          : QString();

    // Columns are read by position from here on: 0 the CFOP, 1 the IPI code, 2 the PIS code, 3 the
    // COFINS code. Columns 2 and 3 are used again in the item loop as the fallback for blank item
    // codes, so a change to this select must keep the order.
    const ResultSet geral =
        ConsultaValidacaoNFCe("select caixacfopnfcecab,cstipi,cstpis,cstcofins from configgeral");
    if (Celula(geral, 0, 0).isEmpty())
        p << "O campo CFOP padrão na venda deve ser preenchido na configuração !!!";
    if (Celula(geral, 0, 1).isEmpty())
        p << "O campo CST IPI padrão na venda deve ser preenchido na configuração !!!";
    if (Celula(geral, 0, 3).isEmpty())
        p << "O campo CST COFINS padrão na venda deve ser preenchido na configuração !!!";

    const ResultSet emp = ConsultaValidacaoNFCe(
        "select NfceToken,NfceCSC,cnpj,endereco,numero,bairro,cidade,siglaestado,telefone,cep from empresa "
        "where descricao=" +
        qE);
    // Each text stands at the index of its column in the select above. A column added, removed or
    // moved there needs the same change here, or the messages name the wrong field.
    const QString textos[] = {
        "O campo ID CSC NFCe não está preenchido na tabela da empresa[" + E + "] !!!",
        "O campo CSC NFCe não está preenchido na tabela de empresa[" + E + "] !!!",
        "O campo CNPJ não está preenchido na tabela de empresa[" + E + "] !!!",
        "O campo ENDEREÇO não está preenchido na tabela de empresa[" + E + "] !!!",
        "O campo NÚMERO não está preenchido na tabela de empresa[" + E + "] !!!",
        "O campo BAIRRO não está preenchido na tabela de empresa[" + E + "] !!!",
        "O campo CIDADE não está preenchido na tabela de empresa[" + E + "] !!!",
        "O campo SIGLA ESTADO não está preenchido na tabela de empresa[" + E + "] !!!",
        "O campo FAX(telefone) não está preenchido na tabela de empresa[" + E + "] !!!",
        "O campo CEP não está preenchido na tabela de empresa[" + E + "] !!!",
    };
    // When the company row is not found every cell reads blank, so all ten lines are added.
    for (size_t i = 0; i < std::size(textos); ++i)
        if (Celula(emp, 0, i).isEmpty())
            p << textos[i];

    const QString cidade = Celula(emp, 0, 6);
    // A blank city was already reported by the loop above, so the lookup runs only for a name that
    // can be searched.
    if (!cidade.isEmpty()) {
        const ResultSet c = ConsultaValidacaoNFCe(
            "select cidadecodigo from cidade where cidade=" + ColocarAspas(cidade) + " limit 1");
        // No row means the city name is unknown; a row with a blank code means the city exists but
        // lacks its code. Each case has its own line.
        if (c.rows.empty())
            p << "Cidade [" + cidade + "] associdada a empresa [" + E +
                     "], não encontrada na tabela de cidades !!!";
        else if (Celula(c, 0, 0).isEmpty())
            p << "código da Cidade [" + cidade + "] associdada a empresa [" + E +
                     "], não encontrada na tabela de cidades !!!";
    }
    const ResultSet pais = ConsultaValidacaoNFCe("select codigo from pais where pais='BRASIL' limit 1");
    // The comparison is numeric, so "01058" and "1058" both pass. A blank or non-numeric code
    // converts to 0 and is reported.
    if (pais.rows.empty())
        p << " País Brasil não encontrado na tabela de país !!!";
    else if (Celula(pais, 0, 0).toInt() != 1058)
        p << " O código para Brasil deve ser [01058] e está preenchido [" + Celula(pais, 0, 0) +
                 "] na tabela de país !!!";

    if (!cab.isEmpty()) {
        // `cab` holds one of two literals chosen above and is joined as a table name, while the
        // company and the number are values and go in quoted.
        const ResultSet mov =
            ConsultaValidacaoNFCe("select cliente,natureza,modelo,emissao,descontototal from " + cab +
                                  " where empresa=" + qE + " and numero =" + qN);
        for (size_t m = 0; m < mov.rows.size(); ++m) {
            // A blank or null discount converts to 0 and adds no line.
            if (Celula(mov, m, 4).toDouble() > 0)
                p << "A NFCe não comtempla desconto no total!";
            const QString natureza = Celula(mov, m, 1);
            if (NaturezaDeEntrada(natureza))
                p << "A natureza de operação escolhida no cabeçalho foi definida errada [" + natureza +
                         "], o código para venda deve começar com 5, 6 ou 7!";
            const QString modelo = Celula(mov, m, 2);
            // A blank model passes; only a filled one other than 65 is reported.
            if (!modelo.isEmpty() && modelo != "65")
                p << "O modelo para a nota está errado verifique " + modelo + ", somente 65 !";
            const ResultSet itens =
                ConsultaValidacaoNFCe("select codigo,sittrib,natureza,icmssubstituicao,piscst,cofcst from " +
                                      cab + "det where numero =" + qN + " and empresa=" + qE);
            for (size_t i = 0; i < itens.rows.size(); ++i) {
                const QString codigo = Celula(itens, i, 0), sittrib = Celula(itens, i, 1);
                const QString nat = Celula(itens, i, 2);
                if (NaturezaDeEntrada(nat))
                    p << "A natureza de operação escolhida para o item [" + codigo +
                             "]foi definida errada [" + nat +
                             "], o código para venda deve começar com 5, 6 ou 7!";
                if (sittrib.isEmpty())
                    p << "O código CST/CSOSN para o item [" + codigo +
                             "] está vazio, o mesmo deve ser preenchido!";
                // The length tells the two code families apart: 3 characters is origin plus CST, 4
                // is origin plus CSOSN. So "060" under CRT "1" is reported, as is "0500" under CRT
                // "3". Any other CRT value, or a blank one, makes neither comparison.
                if (sittrib.size() == 3 && crt == "1")
                    p << "O código CST[" + sittrib + "] é para regime normal no item [" + codigo +
                             "] , que é incompatível para a configuração definida na NFCe[Simples nacional], "
                             "verifique "
                             "qual o código CRT correto ou altera o código de natureza do item!";
                else if (sittrib.size() == 4 && crt == "3")
                    p << "O código CST[" + sittrib + "] é para regime simples nacional no item [" + codigo +
                             "] , que é incompatível para a configuração definida na NFCe[Regime Normal], "
                             "verifique "
                             "qual o código CRT correto ou altera o código de natureza do item!";
                // The item's own PIS code comes first and the general default covers a blank one,
                // so a line is added only when both are blank. The COFINS test below works the
                // same way with column 3.
                if (Celula(itens, i, 4).isEmpty() && Celula(geral, 0, 2).isEmpty())
                    p << "O código CST do pis para o item [" + codigo +
                             "] está vazio, o mesmo deve ser preenchido ou defina código CST padrão para PIS "
                             "e "
                             "COFINS em configuração geral aba Nota Fiscal Eletrônica.";
                if (Celula(itens, i, 5).isEmpty() && Celula(geral, 0, 3).isEmpty())
                    p << "O código CST do Cofins para o item [" + codigo +
                             "] está vazio, o mesmo deve ser preenchido ou defina código CST padrão para PIS "
                             "e "
                             "COFINS em configuração geral aba Nota Fiscal Eletrônica!";
                if (Celula(itens, i, 3).toDouble() > 0)
                    p << ProblemaItemIcmsStNFCe(codigo);
                // One read per item. A code without a stock row gives blank cells, so it is
                // reported as lacking its NCM, while its blank CEST adds nothing.
                const ResultSet prod = ConsultaValidacaoNFCe("select ncm,cest from estoque where codigo=" +
                                                             ColocarAspas(codigo) + " and empresa=" + qE);
                const QString ncm = Celula(prod, 0, 0), cest = Celula(prod, 0, 1);
                if (ncm.isEmpty())
                    p << "O item [" + E + " " + codigo +
                             "] está sem o código NCM/NBS no cadastro de estoque, deve ser preenchido !!!";
                else if (ncm.size() != 2 && ncm.size() != 8 && ncm.size() != 9)
                    p << "O ítem [" + E + " " + codigo +
                             "] está com o código NCM/NBS no cadastro de estoque diferente do tamanho "
                             "permitido que é "
                             "2, 8 ou 9)";
                // The CEST is optional here: blank passes, and a filled one is checked for its
                // length alone.
                if (!cest.isEmpty() && cest.size() != 7)
                    p << "O item [" + codigo +
                             "] está com o código CEST no cadastro de estoque diferente do tamanho 7 "
                             "permitido !!!";
            }
        }
    }
    QString lista;
    // The last line gets its CR LF too, so splitting the result on it yields one empty piece at
    // the end.
    for (const QString& l : p)
        lista += l + "\r\n";
    return lista;
}

// Works from product codes instead of a recorded movement, so the PIS and COFINS codes come from
// `estoque` and not from item rows.
QStringList PendenciasNFCeVenda(const QString& empresa, const QStringList& codigos)
{
    QStringList p;
    // The empty number limits the call to company and settings. The blank test drops the empty
    // piece after the final CR LF, and trimming removes the leading space some lines carry.
    for (const QString& linha : ProblemasEmissaoNFCe(empresa, {}).split("\r\n"))
        if (!linha.trimmed().isEmpty())
            p << linha.trimmed();
    const QString qE = ColocarAspas(empresa);
    // The settings row's absence is told above; its certificate and environment only when it is there.
    const std::optional<EmpresaFiscal> fiscal = LerEmpresaFiscal(empresa);
    // The settings are looked up by the company's recno, so `fiscal` is dereferenced only when a
    // company was found.
    const ConfigFiscal cfg = fiscal ? LerConfigFiscal(fiscal->recno) : ConfigFiscal{};
    if (cfg.existe) {
        if (!cfg.temCertificado())
            p << "O certificado digital da empresa[" + empresa +
                     "] não foi informado na configuração da NFCe !!!";
        if (cfg.nfce.ambiente.trimmed().isEmpty())
            p << "O ambiente da NFCe (produção ou homologação) da empresa[" + empresa +
                     "] não foi escolhido !!!";
    }

    // Read once before the loop, since the defaults are the same for every product. Here PIS is
    // column 0 and COFINS column 1, unlike the wider select in ProblemasEmissaoNFCe.
    const ResultSet geral = ConsultaValidacaoNFCe("select cstpis,cstcofins from configgeral");
    const bool pisPadrao = !Celula(geral, 0, 0).isEmpty(), cofinsPadrao = !Celula(geral, 0, 1).isEmpty();
    QStringList vistos;
    for (const QString& codigo : codigos) {
        // A product sold on several lines is checked and reported once. The comparison uses the
        // text as given, so codes differing only in spaces count as different.
        if (codigo.trimmed().isEmpty() || vistos.contains(codigo))
            continue;
        vistos << codigo;
        const ResultSet prod = ConsultaValidacaoNFCe("select ncm,piscst,cofcst from estoque where codigo=" +
                                                     ColocarAspas(codigo) + " and empresa=" + qE);
        const QString ncm = Celula(prod, 0, 0);
        if (ncm.isEmpty())
            p << "O item [" + empresa + " " + codigo +
                     "] está sem o código NCM/NBS no cadastro de estoque, deve ser preenchido !!!";
        else if (ncm.size() != 2 && ncm.size() != 8 && ncm.size() != 9)
            p << "O ítem [" + empresa + " " + codigo +
                     "] está com o código NCM/NBS no cadastro de estoque diferente do tamanho permitido que "
                     "é "
                     "2, 8 ou 9)";
        if (Celula(prod, 0, 1).isEmpty() && !pisPadrao)
            p << "O código CST do pis para o item [" + codigo +
                     "] está vazio, o mesmo deve ser preenchido ou defina código CST padrão para PIS e "
                     "COFINS em configuração geral aba Nota Fiscal Eletrônica.";
        if (Celula(prod, 0, 2).isEmpty() && !cofinsPadrao)
            p << "O código CST do Cofins para o item [" + codigo +
                     "] está vazio, o mesmo deve ser preenchido ou defina código CST padrão para PIS e "
                     "COFINS em configuração geral aba Nota Fiscal Eletrônica!";
    }
    return p;
}

// Carries no line break, because the caller that joins the list adds it.
QString ProblemaItemIcmsStNFCe(const QString& codigo)
{
    return "O item [" + codigo +
           "] está com alíquota de ICMS ST, o que não é permitido para NFCe, mesmo deve ser removido!";
}

// Only words the problem; deciding that the item carries IPI is left to the caller.
QString ProblemaItemIpiNFCe(const QString& codigo)
{
    return "O item [" + codigo + "] tem IPI, que a NFC-e não aceita: emita uma NF-e para esta venda!";
}

void MostrarInconsistenciasNFCe(const QString& empresa, const QString& numero, const QString& lista)
{
    MostrarMensagem(NomeUsuario + ", foi encontrado inconsistências no movimento de número[" + numero +
                        "] e empresa[" + empresa +
                        "] indicado para a geração da NFCe, que devem ser corrigidos antes da geração da "
                        "nota: \r\n" +
                        lista,
                    "Dados Incorretos!", "OK", {.cor = Vermelho});
}

// With `exibir` false the same reads run and only the return value tells the outcome.
bool ValidarEmpresaNFCe(const QString& empresa, const QString& numero, bool exibir)
{
    const QString lista = ProblemasEmissaoNFCe(empresa, numero);
    if (lista.trimmed().isEmpty())
        return true;
    if (exibir)
        MostrarInconsistenciasNFCe(empresa, numero, lista);
    return false;
}

bool StatusServicoRespondeNFCe(bool repetir, int tentativas)
{
    // Without `repetir` there is one try whatever `tentativas` says. With it, a count of 0 or less
    // is raised to 1, so the service is always tried at least once, though the pause is then
    // skipped.
    const int vezes = repetir ? std::max(1, tentativas) : 1;
    TNFeStatusServico& status = ComponenteNFCe().WebServices().StatusServico;
    for (int i = 0; i < vezes; ++i) {
        try {
            // Returning without an exception is what counts as an answer; the status itself is not
            // examined here.
            status.Executar();
            return true;
        } catch (const std::exception&) {
            // A try without answer: SEFAZ is given a moment before the next one (and before the
            // caller decides after the last).
            if (repetir && tentativas >= 1)
                Clock::pause(3000);
        }
    }
    return false;
}

// Two silent tries with their pauses take at least 6 seconds, and the loop repeats them before its
// first question, so the user is asked after 12 seconds or more.
bool PerguntarContingenciaNFCe(const QString& texto)
{
    if (StatusServicoRespondeNFCe(true, 2))
        return true;
    // The text acts only as a switch: empty means never ask, and its content is not shown to the
    // user.
    if (texto.isEmpty())
        return false;
    for (;;) {
        // Checking again ahead of each question lets a service that came back end the loop
        // unasked. Both ways out of the loop return false, so true comes only from the first
        // check.
        if (StatusServicoRespondeNFCe(true, 2))
            break;
        if (MostrarMensagem(
                NomeUsuario +
                    ", não estou conseguindo conectar com a Sefaz deseja entrar em contingência ? Se "
                    "responder não eu vou continuar tentando conexao !!!",
                "Atenção", "?", {.cor = Amarelo, .tempo = 5}) == "SIM")
            break;
    }
    return false;
}

void AvisarErroItemNFCe(const QString& codigo, const QString& erro)
{
    // The match is case-sensitive and on the unaccented wording. Any other error is shown as
    // received, whereas a match replaces it with the fixed advice on correcting the product's
    // factory code.
    if (!erro.contains("cEAN invalido")) {
        MostrarMensagem(NomeUsuario + ", erro no ítem de código [" + codigo + "] . \r\n" + erro, "Importante",
                        "OK", {.cor = Vermelho});
        return;
    }
    MostrarMensagem(
        NomeUsuario + ", erro no ítem de código [" + codigo +
            "] . \r\n 890-Rejeicao: Para resolver o problema acesse o cadastro de estoque e corrija o "
            "código de fábrica do ítem [" +
            codigo +
            "]. o código de fábrica tem que iniciar com 789 ou 780. Exclua o ítem e lance novamente, em "
            "seguida emita a nota.",
        "Atenção", "OK", {.cor = Vermelho});
}

void ValidarPagamentoSefaz(const QString&, const QString&, QString& resultado)
{
    // Clearing matters when the caller reuses its variable: text left by an earlier step would
    // otherwise still be there afterwards.
    resultado.clear();
}
