#include "schema/scripts_carga.h"
#include "schema/declaracao_tabela.h"

#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/statement_routines.h"
#include "core/session/globais.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// The operation natures (CFOP) a new database starts with, codes without points.
constexpr const char* Naturezas = R"(
insert into natureza (Codigo,Descricao) VALUES ('1102','Compra para comercialização');
insert into natureza (Codigo,Descricao) VALUES ('1202','Devolução de venda de mercadoria adquirida ou recebida de terceiros');
insert into natureza (Codigo,Descricao) VALUES ('1403','Compra para comercialização em operação com mercadoria sujeita ao regime de substituição tributária');
insert into natureza (Codigo,Descricao) VALUES ('1411','Devolução de venda de mercadoria adquirida ou recebida de terceiros em operação com mercadoria sujeita ao regime de substituição tributária');
insert into natureza (Codigo,Descricao) VALUES ('1556','Compra de material para uso ou consumo');
insert into natureza (Codigo,Descricao) VALUES ('1910','Entrada de bonificação, doação ou brinde');
insert into natureza (Codigo,Descricao) VALUES ('1949','Outra entrada de mercadoria ou prestação de serviço não especificada');
insert into natureza (Codigo,Descricao) VALUES ('2102','Compra para comercialização');
insert into natureza (Codigo,Descricao) VALUES ('2202','Devolução de venda de mercadoria adquirida ou recebida de terceiros');
insert into natureza (Codigo,Descricao) VALUES ('2403','Compra para comercialização em operação com mercadoria sujeita ao regime de substituição tributária');
insert into natureza (Codigo,Descricao) VALUES ('2949','Outra entrada de mercadoria ou prestação de serviço não especificada');
insert into natureza (Codigo,Descricao) VALUES ('5102','Venda de mercadoria adquirida ou recebida de terceiros');
insert into natureza (Codigo,Descricao) VALUES ('5202','Devolução de compra para comercialização');
insert into natureza (Codigo,Descricao) VALUES ('5405','Venda de mercadoria adquirida ou recebida de terceiros em operação com mercadoria sujeita ao regime de substituição tributária, na condição de contribuinte substituído');
insert into natureza (Codigo,Descricao) VALUES ('5411','Devolução de compra para comercialização em operação com mercadoria sujeita ao regime de substituição tributária');
insert into natureza (Codigo,Descricao) VALUES ('5910','Remessa em bonificação, doação ou brinde');
insert into natureza (Codigo,Descricao) VALUES ('5927','Lançamento efetuado a título de baixa de estoque decorrente de perda, roubo ou deterioração');
insert into natureza (Codigo,Descricao) VALUES ('5929','Lançamento efetuado em decorrência de emissão de documento fiscal relativo a operação ou prestação também registrada em equipamento Emissor de Cupom Fiscal - ECF');
insert into natureza (Codigo,Descricao) VALUES ('5949','Outra saída de mercadoria ou prestação de serviço não especificado');
insert into natureza (Codigo,Descricao) VALUES ('6102','Venda de mercadoria adquirida ou recebida de terceiros');
insert into natureza (Codigo,Descricao) VALUES ('6108','Venda de mercadoria adquirida ou recebida de terceiros, destinada a não contribuinte');
insert into natureza (Codigo,Descricao) VALUES ('6202','Devolução de compra para comercialização');
insert into natureza (Codigo,Descricao) VALUES ('6404','Venda de mercadoria sujeita ao regime de substituição tributária, cujo imposto já tenha sido retido anteriormente');
insert into natureza (Codigo,Descricao) VALUES ('6949','Outra saída de mercadoria ou prestação de serviço não especificado');
)";

// How a purchase entered from a supplier's XML is classified, by the supplier's tax regime and
// the CFOP and tax situation of the XML.
constexpr const char* RelacoesXml = R"(
insert into tabelarelacaoxmlentrada (crt,cfopxml,sittribxml,cfopmovimento,sittribcadastro,cfopcadastrosaida) VALUES (1,'5102','102','1102','102','5102');
insert into tabelarelacaoxmlentrada (crt,cfopxml,sittribxml,cfopmovimento,sittribcadastro,cfopcadastrosaida) VALUES (1,'5405','500','1403','500','5405');
insert into tabelarelacaoxmlentrada (crt,cfopxml,sittribxml,cfopmovimento,sittribcadastro,cfopcadastrosaida) VALUES (1,'6102','102','2102','102','5102');
insert into tabelarelacaoxmlentrada (crt,cfopxml,sittribxml,cfopmovimento,sittribcadastro,cfopcadastrosaida) VALUES (3,'5102','000','1102','000','5102');
insert into tabelarelacaoxmlentrada (crt,cfopxml,sittribxml,cfopmovimento,sittribcadastro,cfopcadastrosaida) VALUES (3,'5405','060','1403','060','5405');
insert into tabelarelacaoxmlentrada (crt,cfopxml,sittribxml,cfopmovimento,sittribcadastro,cfopcadastrosaida) VALUES (3,'6102','000','2102','000','5102');
insert into tabelarelacaoxmlentrada (crt,cfopxml,sittribxml,cfopmovimento,sittribcadastro,cfopcadastrosaida) VALUES (3,'6403','010','2403','060','5405');
)";

QString ScriptEmbutido(const QString& arquivo)
{
    if (arquivo == "natureza.txt")
        return QString::fromUtf8(Naturezas);
    if (arquivo == "tabelaxml.txt")
        return QString::fromUtf8(RelacoesXml);
    return {};
}

} // namespace

bool ComandosCarga(const QString& texto, const QString& tabela, QStringList& comandos)
{
    const QRegularExpression insercao("^insert\\s+into\\s+" + QRegularExpression::escape(tabela) + "\\s*\\(",
                                      QRegularExpression::CaseInsensitiveOption);
    comandos.clear();
    // Quoted texts may hold ";": split outside quotes only.
    QString atual;
    bool aspas = false;
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == '\\' && aspas && i + 1 < texto.size()) {
            atual += c;
            atual += texto.at(++i);
            continue;
        }
        if (c == '\'')
            aspas = !aspas;
        if (c == ';' && !aspas) {
            if (!atual.trimmed().isEmpty())
                comandos << atual.trimmed();
            atual.clear();
            continue;
        }
        atual += c;
    }
    if (!atual.trimmed().isEmpty())
        comandos << atual.trimmed();
    for (const QString& comando : comandos)
        if (!insercao.match(comando).hasMatch()) {
            comandos.clear();
            return false;
        }
    return true;
}

void ExecutarScriptCarga(const QString& arquivo, const QString& tabela)
{
    QString texto = ScriptEmbutido(arquivo);
    QFile f(CaminhoSistema(arquivo));
    if (f.exists() && f.open(QIODevice::ReadOnly))
        texto = QString::fromUtf8(f.readAll());
    QStringList comandos;
    if (!ComandosCarga(texto, tabela, comandos)) {
        GravarLog("Script de carga",
                  arquivo + " recusado: contém comandos que não são inclusões em " + tabela);
        return;
    }
    // The load goes in whole or not at all where the table takes one unit of work: a first start
    // stopped in its middle would leave the table with some of its rows, and the next one, finding
    // it not empty, would never write the rest. Where the unit is refused the load goes as ever,
    // one statement at a time up to the first refusal.
    if (SemearNumaUnidade([&] {
            for (const QString& comando : InsercoesEmLotes(comandos))
                ExecutaSql(comando);
        }) ||
        !TabelaVazia(tabela))
        return;
    for (const QString& comando : comandos)
        if (!ExecutaSql(comando))
            break;
}
