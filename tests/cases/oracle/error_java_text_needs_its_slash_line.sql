-- The Java text runs to the "/" line; a CREATE JAVA without USING or AS is cut short.
create java source named "A" resolver ((* public))  -- error: unexpected end of input
