#include "registries/agenda/agenda_regras.h"

#include "registries/cadastro_regras.h"

#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"

const std::vector<FonteAgenda>& FontesAgenda()
{
    static const std::vector<FonteAgenda> fontes = {
        {"&Cliente", "AeiVerCliente", "cliente", "cliente",
         "select * from cliente order by fantasia limit 0,50", " Clientes", "fantasia", "Apelido", "Contato"},
        {"&Fornecedor", "FornecedorVer", "fornec", "fornec",
         "select * from fornec order by fantasia limit 0,50", " Fornecedores", "fantasia", "Contato",
         "Contato"},
        {"F&uncionarios",
         {},
         "vendedor",
         "vendedor",
         "select * from vendedor order by nome",
         "  Funcionários",
         "nome",
         "Apelido",
         "Contato",
         true},
        {"Parceiros",
         {},
         "amigo",
         "amigos",
         "select * from amigos order by nome",
         " Parceiros",
         "nome",
         "Nascimento",
         "Nascimento"},
        {"&Potencial",
         {},
         "clipot",
         "clipot",
         "select * from clipot order by fantasia limit 0,50",
         " Clientes Potenciais",
         "fantasia",
         "Apelido",
         "Contato"},
        {"&Indicador",
         {},
         "indicador",
         "indica",
         "select * from indica order by Indicacao",
         " Parceiro Indicador",
         "indicacao",
         {},
         {}},
        {"Revendas", "revendaver", "revenda", "revenda", "select * from revenda order by fantasia",
         "  Revenda", "fantasia", "Contato", "Contato"},
    };
    return fontes;
}

const FonteAgenda& FonteAgendaDoTipo(const QString& tipo)
{
    for (const auto& f : FontesAgenda())
        if (f.tipo == tipo)
            return f;
    return FontesAgenda().front();
}

QString FonteInicialAgenda(bool veCliente, bool veFornecedor)
{
    return veCliente ? "cliente" : veFornecedor ? "fornec" : "vendedor";
}

QString SqlBuscaAgenda(const QString& tipo, const QString& texto)
{
    const QString padrao = PadraoLike(texto, FiltroCadastro::Modo::Comeca);
    if (tipo == "indicador")
        return "select * from indica where Indicacao like " + padrao + " order by Indicacao";
    if (tipo == "vendedor" || tipo == "amigo")
        return {};
    return "select * from " + FonteAgendaDoTipo(tipo).tabela + " where Fantasia like " + padrao +
           " order by fantasia";
}

QString ClienteDoEmail(const QString& texto)
{
    const QString padrao = PadraoLike(texto.trimmed(), FiltroCadastro::Modo::Comeca);
    Dataset ds;
    if (texto.trimmed().isEmpty() ||
        !AbrirSql(ds, &QvDbGlobal().Rede,
                  "select fantasia from cliente where email like " + padrao + " or email1 like " + padrao) ||
        ds.isEmpty())
        return {};
    return ds.fieldByName("fantasia").asString();
}

QString RecusaEdicaoAgenda(const QString& tipo, bool cliente, bool fornecedor, bool vendedor)
{
    if (tipo == "cliente" && !cliente)
        return "Você não tem direito a Alterar Cliente. Fale com o Supervisor do Sistema !!!";
    if (tipo == "fornec" && !fornecedor)
        return "Você não tem direito a Alterar Fornecedor. Fale com o Supervisor do Sistema !!!";
    if (tipo == "vendedor" && !vendedor)
        return "Você não tem direito a Alterar Vendedor. Fale com o Supervisor do Sistema !!!";
    return {};
}

QStringList PaginasAgenda(const QString& tipo)
{
    if (tipo == "cliente")
        return {"Dados Cadastrais", "Contato Comercial", "Indicador"};
    if (tipo == "indicador")
        return {"Indicador"};
    return {"Dados Cadastrais"};
}

QString SqlIndicadorCliente(const QString& indicacao)
{
    return "select * from indica where Indicacao=" + ColocarAspas(indicacao);
}

QString SqlContatosCliente(const QString& fantasia)
{
    return "select * from contat where Fantasia=" + ColocarAspas(fantasia) + " order by contato";
}

QStringList ColunasAgenda(const QString& tipo)
{
    if (tipo == "indicador")
        return {"INDICACAO", "TELEFONE", "EMAIL", "ANIVERSARIO"};
    const FonteAgenda& f = FonteAgendaDoTipo(tipo);
    QStringList c = {"FoneComercial", "FoneResidencial", "Endereco", "Cidade", "Email", "Bairro", "CEP"};
    if (!f.escondeUfFax)
        c << "Fax"
          << "UF";
    c << f.campoContato;
    if (tipo == "amigo")
        c.prepend("nome");
    return c;
}

QString GravarLinhaAgenda(const QString& tipo, const QString& recno, const QStringList& colunas,
                          const QStringList& valores)
{
    const int nome = colunas.indexOf("nome");
    if (tipo == "amigo" && (nome < 0 || valores.value(nome).trimmed().isEmpty()))
        return "O Nome não pode Ficar em Branco !!!";
    const QStringList conhecidas = ColunasAgenda(tipo);
    QStringList sets;
    for (int i = 0; i < colunas.size(); ++i) {
        // Only the source's own columns reach the statement.
        if (!conhecidas.contains(colunas[i]))
            continue;
        const QString v = valores.value(i).trimmed();
        sets << colunas[i] + "=" +
                    (v.isEmpty() && colunas[i] == "Nascimento" ? QString("null") : ColocarAspas(v));
    }
    if (!sets.isEmpty())
        QvDbGlobal().Rede.execute("update " + FonteAgendaDoTipo(tipo).tabela + " set " + sets.join(',') +
                                  " where recno=" + ColocarAspas(recno));
    return {};
}

void ExcluirParceiro(const QString& recno, const QString& nome)
{
    // The log says a partner went only when the row did.
    Connection& rede = QvDbGlobal().Rede;
    RunInTransaction(rede, [&] {
        rede.execute("delete from amigos where recno=" + ColocarAspas(recno));
        GravarLogNaUnidade(rede, "Exclusão", "Exclusão em Amigos:" + nome);
    });
}
