#include "registries/suppliers/fornecedor_regras.h"
#include "registries/cadastro_regras.h"

#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/record_utilities.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "core/text/validacao.h"
#include "core/text/validar_email.h"
#include "platform/sql/dataset.h"

#include <QDate>
#include <QRegularExpression>

namespace {

bool PaisBrasil()
{
    const QString pais = Pais.trimmed().toUpper();
    return pais.isEmpty() || pais == "BRASIL";
}

// "dd/mm" as typed in the foundation edits; nothing unless the day reads above zero.
std::optional<std::pair<int, int>> DiaMes(const QString& texto)
{
    bool okDia = false, okMes = false;
    const int dia = texto.left(2).trimmed().toInt(&okDia);
    const int mes = texto.mid(3, 2).trimmed().toInt(&okMes);
    if (!okDia || dia <= 0 || !okMes)
        return std::nullopt;
    return std::make_pair(dia, mes);
}

} // namespace

void PreencherPadroesFornecedor(Dataset& f, const QString& empresa, const QString& estado)
{
    f.fieldByName("tipocli").setAsString("BOM");
    f.fieldByName("contribuinte").setAsString("F");
    f.fieldByName("estado").setAsString(estado);
    f.fieldByName("uf").setAsString(BuscarCampo("estado", &QvDbGlobal().Rede, "descricao", estado, "codigo"));
    f.fieldByName("empresa").setAsString(empresa);
    f.fieldByName("inclusao").setAsDate(DataServidor.isValid() ? DataServidor : QDate::currentDate());
}

std::optional<RecusaFornecedor>
VerificarFornecedor(Dataset& f, const QStringList& visiveis,
                    const std::function<bool(const QString&)>& ligada,
                    const std::function<bool(const QString& cgc, const QString& outro)>& duplicar)
{
    Connection* rede = &QvDbGlobal().Rede;
    const QString recno = TextoAparado(f, "recno");
    const QString empresa = TextoAparado(f, "empresa");
    if (empresa.isEmpty())
        return RecusaFornecedor{"Empresa não pode ficar em branco. Verifique !!!", {}, "empresa"};
    if (!visiveis.contains(empresa))
        return RecusaFornecedor{" o nome da empresa não está cadastrado na tabela de grupo de empresas, "
                                "visível para você, verifique !!!",
                                {},
                                "empresa"};
    const QString fantasia = TextoAparado(f, "fantasia");
    if (fantasia.isEmpty())
        return RecusaFornecedor{
            " o nome fantasia do fornecedor não pode ficar em branco. Verifique !!!", {}, "fantasia"};
    if (fantasia.contains('\''))
        return RecusaFornecedor{
            "não é permitido Apóstrofo no nome fantasia do Fornecedor !!! ", {}, "fantasia"};
    // Any other row: where two rows share the name already, finding the own one first is no pass.
    const auto outroCom = [&](const char* coluna, const QString& valor) {
        QString sql = QString("select recno from fornec where ") + coluna + "=" + ColocarAspas(valor);
        if (!recno.isEmpty())
            sql += " and recno<>" + ColocarAspas(recno);
        return !PrimeiroCampoSql(sql + " limit 1", rede).isEmpty();
    };
    if (outroCom("fantasia", fantasia))
        return RecusaFornecedor{"nome Fantasia do fornecedor já cadastrado, verifique !!!", {}, "fantasia"};
    // The trade name fills an empty Razão Social as it is typed; one emptied after it is refused.
    const QString nome = TextoAparado(f, "nome");
    if (nome.isEmpty())
        return RecusaFornecedor{
            "a Razão Social do fornecedor não pode ficar em branco. Verifique !!!", {}, "nome"};
    if (nome.contains('\''))
        return RecusaFornecedor{"não é permitido Apóstrofo na Razão Social do Fornecedor !!! ", {}, "nome"};
    if (outroCom("nome", nome))
        return RecusaFornecedor{"Razão Social do fornecedor já cadastrado, verifique !!!", {}, "nome"};
    if (TextoAparado(f, "codigoparticipante").isEmpty())
        f.fieldByName("codigoparticipante").setAsString(QString::number(ProximoCodigoParticipante()));
    // A blank activity is refused too: no row of the table holds it.
    if (BuscarCampo("atividad", rede, "atividade", TextoAparado(f, "atividade"), "recno").isEmpty())
        return RecusaFornecedor{"atividade não cadastrada, verifique !!!", "Complemento", "atividade"};
    if (TextoAparado(f, "fonecomercial").isEmpty() && ligada("fornecedorfonecomercialobriga"))
        return RecusaFornecedor{"obrigatório preencher o Telefone Comercial. Verifique !!!", "Complemento",
                                "fonecomercial"};
    if (TextoAparado(f, "contato").isEmpty() && ligada("fornecedorcontatoobriga"))
        return RecusaFornecedor{"obrigatório preencher o nome do contato. verifique !!!", {}, "contato"};
    const QString email = TextoAparado(f, "email");
    // ValidarEmail shows its own refusal: an empty message only moves the focus.
    if (!email.isEmpty() && !ValidarEmail(email, false))
        return RecusaFornecedor{{}, "Complemento", "email"};
    const QString cgc = TextoAparado(f, "cgc");
    if (!cgc.isEmpty() && !cgc.startsWith('/') && !ValidarCnpj(cgc))
        return RecusaFornecedor{"dígito verificador do CNPJ incorreto. Verifique !!!", "Complemento", "cgc"};
    if (!cgc.isEmpty() && !cgc.startsWith('/') && duplicar) {
        const QString outro = FornecedorComMesmoCnpj(cgc, fantasia, nome);
        if (!outro.isEmpty() && !duplicar(cgc, outro))
            return RecusaFornecedor{{}, "Complemento", "cgc"};
    }
    if (TextoAparado(f, "estado").isEmpty())
        return RecusaFornecedor{
            "o Estado do fornecedor deve ser preenchido para tributação de ICMS. Verifique !!!",
            "Complemento", "estado"};
    if (TextoAparado(f, "contribuinte") == "T" && TextoAparado(f, "inscricaoestadual").isEmpty())
        return RecusaFornecedor{"fornecedor contribuinte de ICMS, deve ter a inscrição estadual preenchida! "
                                "Caso não seja um contribuinte, vá na aba \"condições comerciais\" e "
                                "desmarque a opção \"Contribuinte que paga ICMS\".",
                                "Complemento", "inscricaoestadual"};
    return std::nullopt;
}

QString FornecedorComMesmoCnpj(const QString& cgc, const QString& fantasia, const QString& nome)
{
    Dataset ds;
    if (!AbrirSql(ds, &QvDbGlobal().Rede,
                  "select fantasia,nome from fornec where CGC=" + ColocarAspas(cgc) + " and Fantasia<>" +
                      ColocarAspas(fantasia) + " and Nome<>" + ColocarAspas(nome)) ||
        ds.isEmpty())
        return {};
    return ds.fieldByName("fantasia").asString() + " - " + ds.fieldByName("nome").asString();
}

QString VerificarCpfFornecedor(const QString& cpf, const QString& fantasia, const QString& nome)
{
    QString digitos = cpf;
    digitos.remove(QRegularExpression("[^0-9]"));
    if (!PaisBrasil() || digitos.left(8).toLongLong() == 0)
        return {};
    if (!ValidarCpf(cpf))
        return "Dígito Verificador do CPF Incorreto. Verifique !!!";
    Dataset ds;
    if (AbrirSql(ds, &QvDbGlobal().Rede,
                 "select fantasia from fornec where cpf=" + ColocarAspas(cpf) + " and Fantasia<>" +
                     ColocarAspas(fantasia) + " and Nome<>" + ColocarAspas(nome)) &&
        !ds.isEmpty())
        return "CPF de Número [ " + cpf + " ] já existe para o Cliente [ " +
               ds.fieldByName("fantasia").asString() + " ] impossível duplicar !!!";
    return {};
}

bool CnpjDigitadoAceito(const QString& cgc)
{
    const QString t = cgc.trimmed();
    return t.isEmpty() || t.startsWith('/') || !PaisBrasil() || ValidarCnpj(t);
}

std::optional<RecusaFornecedor> VerificarContatoFornecedor(Dataset& c)
{
    if (TextoAparado(c, "contato").isEmpty())
        return RecusaFornecedor{"defina o nome do contato desse registro.", {}, "contato"};
    return std::nullopt;
}

std::optional<RecusaFornecedor> VerificarAvaliacaoFornecedor(Dataset& a)
{
    if (TextoAparado(a, "ocorrenciaquem").isEmpty())
        return RecusaFornecedor{"defina o nome do responsável desse registro.", {}, "ocorrenciaquem"};
    if (TextoAparado(a, "ocorrenciaquando").isEmpty())
        return RecusaFornecedor{"a data da ocorrência não pode ficar em branco.", {}, "ocorrenciaquando"};
    if (a.fieldByName("pontuacao").asFloat() <= 0)
        return RecusaFornecedor{"a pontuação não pode ser menor ou igual a zero.", {}, "pontuacao"};
    if (TextoAparado(a, "descricao").isEmpty())
        return RecusaFornecedor{"descrição da avaliação não pode ficar em branco.", {}, "descricao"};
    return std::nullopt;
}

std::vector<PassoRenomeacao> PassosRenomearFornecedor(const QString& antigo, const QString& novo)
{
    const QString n = ColocarAspas(novo), a = ColocarAspas(antigo);
    const QString compras = " and (Tipo=2 or Tipo=9 or Tipo=4 or Tipo=8)", pagar = " and (Tipo=1 or Tipo=3)";
    return {
        {"Alterando Fornecedor em Estoque. Aguarde um Instante !!!",
         {"update estoque set Fornecedor=" + n + " where Fornecedor=" + a}},
        {"Alterando Fornecedor em Movimento de Estoque. Aguarde um Instante !!!",
         {"update venda set Cliente=" + n + " where Cliente=" + a + compras}},
        {"Alterando Fornecedor em Histórico de Movimento de Estoque. Aguarde um Instante !!!",
         {"update movihst set Cliente=" + n + " where Cliente=" + a + compras}},
        {"Alterando Fornecedor no Financeiro. Aguarde um Instante !!!",
         {"update hstconta set Cliente=" + n + " where Cliente=" + a + pagar,
          "update recpag set Cliente=" + n + " where Cliente=" + a + pagar}},
        {"Alterando Tabela de Cotação. Aguarde um Instante !!!",
         {"update cotacao set Fornecedor=" + n + " where Fornecedor=" + a}},
    };
}

void RenomearFornecedor(const QString& antigo, const QString& novo)
{
    if (antigo.trimmed().isEmpty() || novo.trimmed().isEmpty() || antigo == novo)
        return;
    ExecutarRenomeacao(PassosRenomearFornecedor(antigo, novo));
}

QString VerificarExclusaoFornecedor(const QString& fantasia)
{
    Connection* rede = &QvDbGlobal().Rede;
    const QString f = ColocarAspas(fantasia);
    const struct
    {
        QString sql;
        const char* mensagem;
    } referencias[] = {
        {"select recno from recpag where cliente=" + f + " and (Tipo=1 or Tipo=3) limit 1",
         "Este Registro está sendo Utilizado em Contas Pagar / Pagas ?"},
        {"select recno from estoque where Fornecedor=" + f + " limit 1",
         "Este Registro está sendo utilizado no cadastro de Estoque, não é possivel excluir !!!"},
        {"select recno from venda where Cliente=" + f + " and locate(tipo,'2FU84S9')>0 limit 1",
         "Este Registro está sendo Utilizado em Movimento de Estoque ?"},
    };
    for (const auto& r : referencias) {
        Dataset ds;
        if (AbrirSql(ds, rede, r.sql) && !ds.isEmpty())
            return QString::fromUtf8(r.mensagem);
    }
    return {};
}

void MontarFiltroFornecedor(const CriteriosFornecedor& k, FiltroCadastro& filtro)
{
    const struct
    {
        const QString& valor;
        const char* coluna;
        const char* rotulo;
    } textos[] = {
        {k.fantasia, "Fantasia", "Nome"},  {k.qualidade, "TipoCli", "Tipo Cliente"},
        {k.empresa, "Empresa", "Empresa"}, {k.cgc, "CGC", "CGC"},
        {k.bairro, "Bairro", "Bairro"},    {k.atividade, "Atividade", "Atividade"},
        {k.cidade, "Cidade", "Cidade"},    {k.uf, "UF", "UF"},
    };
    for (const auto& t : textos) {
        const QString v = t.valor.trimmed();
        if (!v.isEmpty())
            filtro.adicionarCondicao(QString(t.coluna) + " like " +
                                         PadraoLike(v, FiltroCadastro::Modo::Comeca),
                                     "(" + QString(t.rotulo) + "=" + v + ")");
    }
    // Day and month are compared apart, as the shop asks for "founded from the 15th of March on"
    // in any year; the numbers are read, never copied from the typed text.
    if (const auto de = DiaMes(k.inicioFundacao))
        filtro.adicionarCondicao(
            QString("month(fundacao)>=%1 and day(fundacao)>=%2").arg(de->second).arg(de->first),
            "(fundação>=" + k.inicioFundacao.left(5) + ")");
    if (const auto ate = DiaMes(k.fimFundacao))
        filtro.adicionarCondicao(
            QString("month(fundacao)<=%1 and day(fundacao)<=%2").arg(ate->second).arg(ate->first),
            "(fundação<=" + k.fimFundacao.left(5) + ")");
}
